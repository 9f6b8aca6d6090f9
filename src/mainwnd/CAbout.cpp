/*
 * Builds the about box from its dialog template resource.
 */
#include "mainwnd/CAbout.h"

#include "res/AboutTemplate.h"

CAbout::CAbout() : ui::Dialog(res::AboutTemplate()) {}
