// platform/cp437.h: conversion between UTF-8 and code page 437.
#pragma once

#include <string>

namespace platform {

// The Unicode code point of a code page 437 byte.
char32_t cp437_to_unicode(unsigned char c);
// The code page 437 byte of a code point, or '?' when the code page lacks it.
unsigned char unicode_to_cp437(char32_t u);

std::string utf8_to_cp437(const std::string& utf8);
std::string cp437_to_utf8(const std::string& cp437);

}  // namespace platform
