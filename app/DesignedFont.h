#pragma once
// The face the forms are laid out for. The designed one ("MS Sans Serif",
// 11 pixels high) is not on a Debian desktop; Liberation Sans at the same
// pixel height, a little condensed, fits the designed boxes and lines. Set
// on Form1 and Form2 only: the workbook window and the toolkit's dialogs
// keep the desktop's font.
#include <QFont>

QFont DesignedFont();
