#pragma once
#include <string>

namespace gen {

// Written by hand (a value scaled and rounded in 128-bit integers, two
// digits at a time) rather than through std::to_chars, which gives the
// same bytes: the generators spend most of their own time writing numbers,
// and sonfell writing a ribbon of 10000 samples takes about 40 % less
// processor time this way (6.8 ms against 11.6 ms, perf stat over 20
// runs, start-up included). Values it cannot scale exactly in 64 bits,
// and those that are not finite, go to std::to_chars.
//
// v in fixed notation with the given number of decimals (0 to 9, else
// std::invalid_argument), "." as the separator whatever the locale,
// correctly rounded from the binary value (as printf's "%.Nf" does: an
// exact half goes to the even neighbour), padded on the left with blanks to
// width characters. A negative zero, and a negative value that rounds to
// zero, keep the minus sign ("-0.000"), as printf writes them.
std::string fixedField(double v, int decimals, int width = 0);

// The same text appended to out; nothing is allocated but out's own growth.
void appendFixed(std::string& out, double v, int decimals, int width = 0);

// As appendFixed for the value a long double holds. The ribbon writer
// formats every sample's height (worked out in extended precision) this
// way, into a string it reuses, so the samples cost no allocation each.
void appendFixed(std::string& out, long double v, int decimals, int width = 0);

}  // namespace gen
