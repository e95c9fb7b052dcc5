// Written by kem-tool train; provenance in learned_leaves.txt beside it.
#include "ai/leave_table.h"

namespace kem {

const TLeaveTable& LearnedLeaves() {
  static const TLeaveTable kTable = {
      // first copy: blank, a ą b c ć d e ę f g h i j k l ł m n ń o ó p r s ś t u w y z ź ż
      6.19, 2.76, 1.13, -0.08, 1.52, -1.61, 0.61, 0.87, 0.32, 0.79, -0.52, -2.97, 1.12, -0.79, 2.10, 1.18, -0.19, 3.60, 0.73, -2.57, 1.91, -3.52, 0.98, 0.88, 0.08, -2.11, 1.46, 1.69, 0.24, -0.22, -0.71, -4.86, 0.94,
      // each further copy
      0.01, -1.60, 0.00, -0.36, -1.32, 0.00, -1.03, -2.77, 0.00, 0.00, -0.39, -1.12, -3.12, -0.54, -0.80, -0.86, -0.42, -0.36, -3.01, 0.00, -1.62, 0.00, -1.12, -2.76, -2.34, 0.00, -1.06, -0.12, -2.93, -1.97, -3.18, 0.00, 0.00,
      // imbalance
      -2.41};
  return kTable;
}

}  // namespace kem
