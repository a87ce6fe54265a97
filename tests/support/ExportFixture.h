#pragma once
// A loaded graph of two groups (one fast, one thermal) with every array filled, for the tests
// of the export writers: DEMO, U-235, 293 K.

#include "core/model/GraphRecord.h"

namespace qelvar::test {

GraphRecord TwoGroupGraph(int reaction);

} // namespace qelvar::test
