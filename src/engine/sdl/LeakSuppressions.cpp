// LeakSanitizer's built-in suppressions and options for programs that link the SDL back ends (the
// desktop game, its tests). libdbus, which SDL opens for the screen saver and input methods, keeps
// a buffer for the life of the process that it never frees. Only leaks allocated inside it are
// dropped; our own code stays fully checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// A player who quits the game is not shown the list of suppressions used.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
