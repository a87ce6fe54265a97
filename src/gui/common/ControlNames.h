#pragma once
// The object names of the dialogs and of their controls, shared by the dialogs that set them and
// the tests that find them. Each value is the dialog's or control's resource number, which the
// layouts keep; dialogs reuse numbers for different controls, so a name belongs to one dialog.

#include "core/model/GraphRecord.h"

namespace qelvar::controls {

// The dialogs themselves.
inline constexpr const char* kAboutDialog = "100";
inline constexpr const char* kGraphBarDialog = "130";
inline constexpr const char* kGraphColorDialog = "131";
inline constexpr const char* kSelectReferenceDialog = "134";
inline constexpr const char* kEnergyRangeDialog = "135";
inline constexpr const char* kWelcomeDialog = "159";
inline constexpr const char* kSaveCrossSectionDialog = "161";
inline constexpr const char* kGraphSelectDialog = "162";
inline constexpr const char* kScatteringTypeDialog = "163";
inline constexpr const char* kCoordinatesDialog = "164";

// The standard buttons of every dialog: OK and Cancel (or Close).
inline constexpr const char* kOk = "1";
inline constexpr const char* kCancel = "2";

// The graph bar.
inline constexpr const char* kBarAdd = "1006";
inline constexpr const char* kBarRemove = "1007";
inline constexpr const char* kBarEdit = "1012";
inline constexpr const char* kBarNumber = "1009";
inline constexpr const char* kBarSpin = "1084";
inline constexpr const char* kBarLibrary = "1001";
inline constexpr const char* kBarNuclide = "1002";
inline constexpr const char* kBarNin = "1003";
inline constexpr const char* kBarType = "1089";
inline constexpr const char* kBarTemp = "1004";
inline constexpr const char* kBarBkgSigma = "1100";
inline constexpr const char* kBarClose = kCancel;

// The graph selection dialog: the lists, Add Library, and the resonance table groups (a label,
// an edit and a list for the background cross section and for the temperature in each).
inline constexpr const char* kSelectLibrary = "1086";
inline constexpr const char* kSelectAddLibrary = "1013";
inline constexpr const char* kSelectNuclide = "1087";
inline constexpr const char* kSelectNin = "1088";
inline constexpr const char* kSelectType = "1089";
inline constexpr const char* kSelectTypeLabel = "1099";
inline constexpr const char* kSelectTemp = "1090";
inline constexpr const char* kSelectRitTable = "1104";
inline constexpr const char* kSelectAbsGroup = "1114";
inline constexpr const char* kSelectAbsSigmaLabel = "1105";
inline constexpr const char* kSelectAbsTempLabel = "1106";
inline constexpr const char* kSelectAbsSigma = "1100";
inline constexpr const char* kSelectAbsTemp = "1101";
inline constexpr const char* kSelectAbsSigmas = "1102";
inline constexpr const char* kSelectAbsTemps = "1103";
inline constexpr const char* kSelectFisGroup = "1115";
inline constexpr const char* kSelectFisSigmaLabel = "1111";
inline constexpr const char* kSelectFisTempLabel = "1112";
inline constexpr const char* kSelectFisSigma = "1107";
inline constexpr const char* kSelectFisTemp = "1108";
inline constexpr const char* kSelectFisSigmas = "1109";
inline constexpr const char* kSelectFisTemps = "1110";

// The scattering type dialog.
inline constexpr const char* kScatteringOut = "1092";
inline constexpr const char* kScatteringTotal = "1093";

// The graph appearance dialog: one row per graph, graph 1 first, then the symbol frequency, the
// line widths for display (1, 2, 3) and for the printer (2, 4, 6), and the background gray.
inline constexpr const char* kColorDescriptions[kMaxGraphs] = {"1083", "1084", "1085", "1086",
                                                               "1087", "1088", "1089", "1090"};
inline constexpr const char* kColorSwatches[kMaxGraphs] = {"1045", "1046", "1047", "1048",
                                                           "1049", "1050", "1051", "1052"};
inline constexpr const char* kColorChange[kMaxGraphs] = {"1019", "1024", "1029", "1034",
                                                         "1039", "1044", "1064", "1069"};
inline constexpr const char* kColorSymbols[kMaxGraphs] = {"1070", "1071", "1072", "1073",
                                                          "1074", "1075", "1076", "1077"};
inline constexpr const char* kColorFrequencyLabel = "1079";
inline constexpr const char* kColorFrequency = "1078";
inline constexpr const char* kColorScreenWidths[3] = {"1113", "1114", "1115"};
inline constexpr const char* kColorPrintWidths[3] = {"1116", "1117", "1118"};
inline constexpr const char* kColorGray = "1096";
inline constexpr const char* kColorGraySwatch = "1098";

// The reference selection dialog: one radio button per graph, graph 1 first.
inline constexpr const char* kReferenceGraphs[kMaxGraphs] = {"1054", "1055", "1056", "1057",
                                                             "1058", "1059", "1060", "1061"};

// The energy range dialog: the ranges, the units of the user range, and its bounds.
inline constexpr const char* kRangeAllGroups = "1067";
inline constexpr const char* kRangeFast = "1057";
inline constexpr const char* kRangeResonance = "1056";
inline constexpr const char* kRangeThermal = "1055";
inline constexpr const char* kRangeResonanceFast = "1070";
inline constexpr const char* kRangeThermalResonance = "1069";
inline constexpr const char* kRangeUserDefined = "1058";
inline constexpr const char* kRangeUnits = "1064";
inline constexpr const char* kRangeMeV = "1071";
inline constexpr const char* kRangeKeV = "1060";
inline constexpr const char* kRangeEV = "1061";
inline constexpr const char* kRangeMaxLabel = "1065";
inline constexpr const char* kRangeMinLabel = "1066";
inline constexpr const char* kRangeMax = "1062";
inline constexpr const char* kRangeMin = "1063";

// The save cross section dialog: one check box per graph, graph 1 first.
inline constexpr const char* kSaveGraphs[kMaxGraphs] = {"1070", "1071", "1072", "1073",
                                                        "1074", "1075", "1076", "1077"};

// The coordinates readout: the abscissa, the value and the Eta/Nubar value with their labels.
inline constexpr const char* kReadoutEnergy = "1107";
inline constexpr const char* kReadoutEnergyUnit = "1109";
inline constexpr const char* kReadoutValue = "1108";
inline constexpr const char* kReadoutValueUnit = "1112";
inline constexpr const char* kReadoutEtaNubar = "1110";
inline constexpr const char* kReadoutEtaNubarLabel = "1111";

// The welcome dialog: OK and Read Me Text are its standard buttons.
inline constexpr const char* kWelcomeOk = kOk;
inline constexpr const char* kWelcomeReadMe = kCancel;
inline constexpr const char* kWelcomeHelp = "1082";
inline constexpr const char* kWelcomeQuit = "1095";
inline constexpr const char* kWelcomePicture = "1081";

} // namespace qelvar::controls
