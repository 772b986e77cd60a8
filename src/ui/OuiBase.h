// The base of the widgets that report events (buttons, toggles, the input field): one
// listener, not owned, told of the widget's events through callBack(this).
#pragma once

class OuiListener;

class OuiBase {
public:
    virtual ~OuiBase() = default;
    // 0 for the base and every button class; 2 for the input field.
    virtual int getType() { return 0; }

    // Sets the one listener, replacing any earlier one (null for none).
    void addListener(OuiListener* l) { listener = l; }
    OuiListener* getListener() const { return listener; }
    // Calls the listener's callBack(this) when a listener is set.
    void callListener();

private:
    OuiListener* listener = nullptr;
};
