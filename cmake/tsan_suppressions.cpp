// ThreadSanitizer's built-in suppressions for every program of a thread-sanitized build.
//
// Two libraries we call run worker threads of their own and are not instrumented: librsvg
// (the content compiler rasterises SVG with it) and Mesa's software rasteriser llvmpipe
// (swrast_dri.so, behind headless EGL). ThreadSanitizer sees the calls they make on those
// threads (memory copies, allocation, locks) but not all the synchronisation between them,
// and reports races inside them.
//
// `called_from_lib:` ignores exactly those calls: the interceptors (memcpy, malloc, locks...)
// entered from code of the named library. Unlike `race:`, it does not drop a report because
// one of its frames lies in the library: a race between accesses of our own code is reported
// even with a frame of the library on its stacks (a callback, a thread the library started).
// librsvg takes GLib's locks through GLib and GObject, so those two (and GIO, which it loads
// files with) are ignored with it: ignoring only one side of a lock makes ThreadSanitizer see
// unbalanced locking and report false lock errors in GLib.
//
// Xlib and XCB share one X connection by handing its socket to each other: Xlib calls XCB
// with its display lock held, and XCB calls Xlib's return-socket callback with its own I/O
// lock held, so ThreadSanitizer sees the two locks taken in both orders (a "lock-order
// inversion") on the desktop window's thread alone. The handoff is how the two libraries are
// built to work; `deadlock:libxcb.so` drops only lock-order reports with a frame of XCB on
// their stacks (no race report, and no report between locks of ours).
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:librsvg-2.so\n"
           "called_from_lib:libgobject-2.0.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "called_from_lib:libgio-2.0.so\n"
           "called_from_lib:swrast_dri.so\n"
           "deadlock:libxcb.so\n";
}
