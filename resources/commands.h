#pragma once

// Menu command identifiers.
enum TCommandId {
    CM_FILENEW = 101,
    CM_FILEOPEN = 102,
    CM_FILESAVE = 103,
    CM_FILESAVEAS = 104,
    CM_FILEEXIT = 108,
    // File > Export: the panes as pictures, the responses as tables, the system as code.
    CM_EXPORTPNG = 121,
    CM_EXPORTPNG2X = 122,
    CM_EXPORTSVG = 123,
    CM_EXPORTCSV = 124,
    CM_EXPORTJSON = 125,
    CM_EXPORTPYTHON = 126,
    CM_EXPORTSCIPY = 127,
    CM_EXPORTMATLAB = 128,
    CM_EXPORTLATEX = 129,
    CM_INPUTIMPULSE = 111,
    CM_INPUTSTEP = 112,
    CM_SCALELINEAR = 701,
    CM_SCALEDB = 702,
    CM_EDITUNDO = 801,
    CM_EDITREDO = 802,
    CM_VIEWLIVEDRAG = 901,
    CM_VIEWPHASE = 902,
    CM_VIEWSYSTEM = 903,
    CM_VIEWREADOUTS = 904,
    CM_VIEWNORMALISE = 905,
    CM_VIEWRANGES = 906,
    // View > Layout: the classic window, or one that resizes with numbered, zoomable charts.
    CM_VIEWLAYOUTCLASSIC = 907,
    CM_VIEWLAYOUTRESIZABLE = 908,
    // The loop: the root locus, the closed loop's response with the margins, design regions.
    CM_VIEWLOCUS = 909,
    CM_VIEWCLOSEDLOOP = 910,
    CM_VIEWREGIONS = 911,
    CM_HELPABOUT = 999,
};

// Button identifiers; they share numbers with menu commands but are a different kind.
enum TButtonId {
    ID_STORE1 = 101,   // .. ID_STORE1 + 3
    ID_RECALL1 = 105,  // .. ID_RECALL1 + 3
    ID_CLEAR1 = 109,   // .. ID_CLEAR1 + 3
    ID_POLE = 113,
    ID_ZERO = 114,
};

// Actions and buttons carry their identifier in this property, so tests can find them.
inline constexpr char kIdProperty[] = "zentrixId";
