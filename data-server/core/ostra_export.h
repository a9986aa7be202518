// Marks what libostra exports: the library is built with hidden visibility, so only the classes
// and functions marked here can be reached by the programs and libraries that load it.
#pragma once

#define OSTRA_EXPORT __attribute__((visibility("default")))
