#pragma once
// Gauss coefficients of the main-field models that SGMagVar evaluates, indexed [degree n][order m], in nT at the
// model's epoch, with their secular variation in nT per year.
struct SGMagVarCoefficients {
    int epochYear;
    int degree;
    const double (*gnm)[14];
    const double (*hnm)[14];
    const double (*gtnm)[14];
    const double (*htnm)[14];
};

// The coefficients of a model number (6 WMM2000, 7 IGRF2000, 8 WMM2005, 9 IGRF2005), or null for a model that
// is not carried.
const SGMagVarCoefficients* SGMagVarCoefficientsForModel(int model);
