#pragma once
// The geographic kit's plain functions: geodesy, angle text and latitude-longitude boxes.
#include "MyAngleText.h"
#include "MyGeoBounds.h"
#include "MyGeodesy.h"
