// Marks what libkyr7vba exports: the library is built with hidden visibility, so only the
// classes and functions marked here can be reached by the programs that load it.
#pragma once

#define KYR7VBA_EXPORT __attribute__((visibility("default")))
