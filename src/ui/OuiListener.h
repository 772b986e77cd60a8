// The receiving end of widget events: a screen that owns widgets implements callBack and
// compares the source with its widget pointers to know which one fired.
#pragma once

class OuiBase;

class OuiListener {
public:
    virtual ~OuiListener() = default;
    virtual void callBack(OuiBase* source) = 0;
};
