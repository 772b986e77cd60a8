// Sanitizer settings of the JNI test program, built into it so that it runs the same from
// CTest or by hand. The Java VM handles segmentation faults of its own on purpose (null
// checks, safepoint polls), so AddressSanitizer lets it install its handler. The VM is never
// destroyed: what it and the Java runtime hold at exit is not a leak of ours.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1:handle_segv=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n";
}
