// The sensor dispatcher: a raised sensor is offered to every board object of the registry
// that hears its type (ObjBase::hears), in registry order, and then to every stage event, in
// creation order. Listeners may raise further sensors; those are dispatched at once, nested
// inside the current one.
//
// Objects and events created during a dispatch do not hear it. While any dispatch is running,
// the registries defer deleting objects and events (even through their clear()), so a listener
// that dies during a dispatch is never touched after it has been freed; one taken out of its
// registry during the dispatch hears nothing more.
#pragma once

class SensorBase;

class SensorControl {
public:
    static void activeSencor(SensorBase& sensor);
    // Whether a dispatch is running (the registries ask before deleting).
    static bool isDispatching() { return depth > 0; }

private:
    static int depth;
};
