// ThreadSanitizer's built-in suppressions for every program of a thread-sanitized build.
//
// Two libraries we call run worker threads of their own and are not instrumented: librsvg
// (the content compiler rasterises SVG with it) and Mesa's software rasteriser llvmpipe
// (swrast_dri.so, behind headless EGL). ThreadSanitizer sees their memory and mutex
// operations on several threads but not all the synchronisation between them, and reports
// races inside them. Only reports with a frame in those libraries are dropped; our own code
// stays fully checked.
extern "C" const char* __tsan_default_suppressions() {
    return "race:librsvg-2.so\n"
           "race:swrast_dri.so\n";
}
