#pragma once
// Include in one file of each test program that starts SDL. SDL leaves libdbus's connection
// data allocated at exit (it does not shut dbus down, which other users of it in the process
// might still need); the leak checker of sanitizer builds is told so here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
