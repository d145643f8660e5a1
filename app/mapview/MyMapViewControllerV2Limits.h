#pragma once
// Shared by the map view controller's files.

// Beyond this the view would be larger than a widget may be.
inline constexpr double largestViewSize = 16'000'000;
