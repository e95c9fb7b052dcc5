// Written by kem-tool train; provenance in learned_leaves.txt beside it.
#include "ai/leave_table.h"

namespace kem {

const TLeaveTable& LearnedLeaves() {
  static const TLeaveTable kTable = {
      // blank, a ą b c ć d e ę f g h i j k l ł m n ń o ó p r s ś t u w y z ź ż
      18.92, 2.99, 1.74, 1.01, 1.58, -3.57, -2.93, 0.81, -1.51, 1.27, -3.37, -2.24, 0.70, -0.07, 2.64, 1.92, -1.09, 1.29, 1.30, -3.60, 0.66, -5.33, 2.02, -0.17, 0.54, -4.77, 2.75, -0.15, 0.36, -0.73, -1.81, -9.00, -0.38,
      // duplicate, imbalance
      -6.67, -2.25};
  return kTable;
}

}  // namespace kem
