#pragma once

// The titles the resizable layout shows above its charts.
inline constexpr char kPlaneChartTitle[] = "System S-plane";
inline constexpr char kMagnitudeChartTitle[] = "|H(s)|";
inline constexpr char kTimeChartTitle[] = "Time Response";
