// The main window's key preview: every key press meant for a widget of the main window
// goes to the window's key handler once (KvKeyOnceFilter) before any control sees it,
// and is kept from the control when the handler took it (set it to 0). Keys the
// handler knows no virtual-key code for go straight on.
#pragma once

#include "gui/KvKeyOnceFilter.h"

class TFormVyx4Main;

class KvMainKeyRouter : public KvKeyOnceFilter
{
public:
    explicit KvMainKeyRouter(TFormVyx4Main &AForm);
};
