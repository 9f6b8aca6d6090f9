#pragma once

#include "ui/Dialog.h"

// The about box: the program's name, version and makers.
class CAbout : public ui::Dialog {
public:
    CAbout();
};
