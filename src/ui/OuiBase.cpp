// Widget event delivery.
#include "ui/OuiBase.h"

#include "ui/OuiListener.h"

// Passes the widget itself as source; without a listener the event is dropped.
void OuiBase::callListener() {
    if (listener != nullptr)
        listener->callBack(this);
}
