/*
 * Supplies the expected geometry and names that the forms test compares with the live widgets. The
 * Place tables and the label and line pairs are matched by Qt object name, so renaming a widget
 * means renaming its entry. The column boxes are matched by position instead, so their order
 * carries meaning. Object names need to be unique within one form only: BitBtn1 stands in both
 * forms' tables.
 */
#pragma once
// The designed places of the controls, in client-area pixels at 96 dpi.
#include <QRect>

// The rectangle is left, top, width, height, relative to the widget's parent as
// QWidget::geometry() gives it.
struct Place {
  const char* name;
  QRect rect;  // for labels only left and top count: they size to their text
};

// Compared in full, size included.
inline const Place kForm1Places[] = {
    {"RadioGroup1", {16, 56, 185, 105}},
    {"BitBtn1", {256, 56, 75, 25}},
    {"Memo1", {16, 168, 185, 89}},
    {"ProgressBar1", {184, 8, 150, 17}},
};

// The zero widths are placeholders. The 13 is not read either: the test checks the height against
// a literal of its own.
inline const Place kForm2Labels[] = {
    {"Label1", {24, 8, 0, 13}},    {"Label11", {40, 29, 0, 13}},  {"Label10", {144, 29, 0, 13}},
    {"Label2", {40, 48, 0, 13}},   {"Label3", {40, 72, 0, 13}},   {"Label4", {40, 96, 0, 13}},
    {"Label5", {40, 120, 0, 13}},  {"Label6", {40, 144, 0, 13}},  {"Label7", {40, 168, 0, 13}},
    {"Label8", {40, 192, 0, 13}},  {"Label9", {40, 216, 0, 13}},  {"Label12", {40, 262, 0, 13}},
    {"Label13", {152, 259, 0, 13}}, {"Label14", {40, 283, 0, 13}}, {"Label15", {40, 331, 0, 13}},
    {"Label16", {152, 331, 0, 13}}, {"Label17", {40, 356, 0, 13}}, {"Label18", {40, 380, 0, 13}},
    {"Label19", {40, 424, 0, 13}}, {"Label20", {128, 424, 0, 13}}, {"Label21", {40, 444, 0, 13}},
    {"Label22", {40, 488, 0, 13}}, {"Label23", {152, 488, 0, 13}}, {"Label24", {40, 508, 0, 13}},
};

// Compared in full, unlike the labels. The bevels' rectangles also set the right-hand limits for
// the pairs in kLabelsOnLines.
inline const Place kForm2Controls[] = {
    {"CheckBox1", {24, 568, 401, 17}}, {"BitBtn1", {352, 448, 75, 25}},
    {"Bevel1", {39, 256, 306, 25}},    {"Bevel2", {41, 16, 328, 31}},   {"Bevel3", {39, 208, 330, 28}},
    {"Bevel4", {40, 280, 305, 23}},    {"Bevel5", {40, 338, 225, 11}},  {"Bevel6", {40, 440, 201, 14}},
    {"Bevel7", {40, 445, 201, 16}},    {"Bevel8", {40, 485, 201, 20}},  {"Bevel9", {40, 512, 201, 16}},
    {"Bevel10", {40, 382, 225, 15}},
};

// The labels written over a separator line, each with its line: the text
// ends inside it, as the designed face has it.
struct LabelOnLine {
  const char* label;
  const char* bevel;
};
// Bevel2 runs from 41 for 328 pixels, so its last column is 368. Label10 starts at 144 and may
// therefore be at most 225 pixels wide. Both names of a pair must exist on the form, since the
// test uses the widgets it finds directly.
inline const LabelOnLine kLabelsOnLines[] = {
    {"Label11", "Bevel2"}, {"Label10", "Bevel2"}, {"Label9", "Bevel3"},   {"Label12", "Bevel1"},
    {"Label13", "Bevel1"}, {"Label14", "Bevel4"}, {"Label15", "Bevel5"},  {"Label16", "Bevel5"},
    {"Label18", "Bevel10"}, {"Label19", "Bevel6"}, {"Label20", "Bevel6"}, {"Label21", "Bevel7"},
    {"Label22", "Bevel8"}, {"Label23", "Bevel8"}, {"Label24", "Bevel9"},
};

// CheckBox2 .. CheckBox44: left, top, and the row and heading a reader hears.
struct BoxPlace {
  int left, top;
  // Read as UTF-8 and compared with the box's accessible name, so it must match to the character.
  const char* name;
};
// Entry i is CheckBox(i + 2). Eight rows of four fill entries 0 to 31, so "ERCO <10" at entry 32
// is CheckBox34. An entry inserted in the middle would shift every later box. With the size fixed
// at 43, an extra entry does not compile, while a missing one leaves a null name at the end.
inline const BoxPlace kColumnBoxes[43] = {
    {152, 48, "AIS 12-50MS"},       {208, 48, "AIS 50-100MS"},       {264, 48, "AIS 100-2000MS"},
    {328, 48, "AIS >2000MS"},       {152, 72, "SYN 12-50MS"},        {208, 72, "SYN 50-100MS"},
    {264, 72, "SYN 100-2000MS"},    {328, 72, "SYN >2000MS"},        {152, 96, "SSYN 12-50MS"},
    {208, 96, "SSYN 50-100MS"},     {264, 96, "SSYN 100-2000MS"},    {328, 96, "SSYN >2000MS"},
    {152, 120, "D-BIT 12-50MS"},    {208, 120, "D-BIT 50-100MS"},    {264, 120, "D-BIT 100-2000MS"},
    {328, 120, "D-BIT >2000MS"},    {152, 144, "SD-BIT 12-50MS"},    {208, 144, "SD-BIT 50-100MS"},
    {264, 144, "SD-BIT 100-2000MS"}, {328, 144, "SD-BIT >2000MS"},   {152, 168, "SN-BIT 12-50MS"},
    {208, 168, "SN-BIT 50-100MS"},  {264, 168, "SN-BIT 100-2000MS"}, {328, 168, "SN-BIT >2000MS"},
    {152, 192, "INC LOSS 12-50MS"}, {208, 192, "INC LOSS 50-100MS"}, {264, 192, "INC LOSS 100-2000MS"},
    {328, 192, "INC LOSS >2000MS"}, {152, 216, "AIS MULT 12-50MS"},  {208, 216, "AIS MULT 50-100MS"},
    {264, 216, "AIS MULT 100-2000MS"}, {328, 216, "AIS MULT >2000MS"}, {151, 283, "ERCO <10"},
    {207, 283, "ERCO 10-32"},       {263, 283, "ERCO 33-36"},        {327, 283, "ERCO >36"},
    {152, 351, "HDB3 -5 SECONDS"},  {207, 351, "HDB3 -5 MINUTES"},   {152, 375, "HDB3 -3 SECONDS"},
    {207, 375, "HDB3 -3 MINUTES"},  {152, 442, "CAPCTL BLOCKING"},   {207, 442, "CAPCTL RELEASE"},
    {152, 508, "SLIP COUNTER VALUE"},
};
