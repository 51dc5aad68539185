#pragma once

namespace kv {

// True when the environment variable KORVANE_SCALAR is set to 1: every
// hand-written vector path then takes its plain scalar twin, to compare
// the two or to rule one out.
bool scalarPathsForced();

// Whether this processor (and the system, which must save the wide
// registers) runs the 512-bit integer instructions with byte and word lanes.
bool cpuHasAvx512bw();

}  // namespace kv
