// Written by kem-tool train; provenance in learned_leaves.txt beside it.
#include "ai/leave_table.h"

namespace kem {

const TLeaveTable& LearnedLeaves() {
  static const TLeaveTable kTable = {
      // blank, a ą b c ć d e ę f g h i j k l ł m n ń o ó p r s ś t u w y z ź ż
      18.0, 1.5, -3.0, -0.5, 0.5, -3.0, 0.0, 1.5, -3.0, -3.0, -1.0, -1.0, 1.5, -1.0, 0.5, 0.0, -1.0,
      0.0, 1.0, -3.0, 1.0, -3.0, 0.0, 1.0, 1.0, -3.0, 0.0, -0.5, 1.0, 0.5, 1.0, -3.0, -3.0,
      // duplicate, imbalance
      -3.0, -2.5};
  return kTable;
}

}  // namespace kem
