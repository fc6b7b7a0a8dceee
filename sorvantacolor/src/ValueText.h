// Numbers as the colour-book database stores them, always in the C locale whatever LC_NUMERIC says:
// "%d", "%lld", "%f" and lists of "%f" joined by ","; and read back the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorvanta {

std::string intText(int value);
std::string int64Text(int64_t value);
std::string realText(double value);
std::string realListText(const std::vector<double>& values);

// The C library's conversions in the C locale; integers beyond the 32-bit range saturate.
int parseInt(const char* text);
int64_t parseInt64(const char* text);
double parseReal(const char* text);
// Splits at every ",", skipping empty pieces.
std::vector<double> parseRealList(const char* text);

} // namespace sorvanta
