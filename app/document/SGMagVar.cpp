/*
 * Evaluates the magnetic field as a sum of spherical harmonics. The geodetic position becomes a
 * geocentric colatitude and radius, the Legendre functions and their derivatives are built by
 * recursion, and the coefficients are carried to the date. The sums give three geocentric
 * components, which are rotated to north, east and down; the declination is the angle of the
 * horizontal pair. Only a table of constant factors is kept between calls.
 */
#include "SGMagVar.h"

#include "MyPrecondition.h"
#include "SGMagVarCoefficients.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A model's degree must not exceed this; the work arrays have 14 entries each way, like the
// coefficient tables.
constexpr int maxDegree = 13;

// Ellipsoid of the model's geodetic conversion (a = 6378.16 km, flattening 1/298.25), in km.
constexpr double a2 = 40680924.9856;
constexpr double b2 = 40408584.8306;
// a4 is a2 squared and a4MinusB4 is a2 squared less b2 squared, so another ellipsoid means
// changing all five constants together.
constexpr double a4 = 1654937657684014.0;
constexpr double a4MinusB4 = 22083929672172.25;
constexpr double a2MinusB2 = 272340.15499943495;
constexpr double referenceRadius = 6371.2;
constexpr double daysPerYear = 365.25;

// Recursion factors of the Legendre functions: they depend on the degree and order only.
struct LegendreFactors {
    double root[maxDegree + 1] = {};
    // Indexed [order][degree], the reverse of P and DP.
    double r1[maxDegree + 1][maxDegree + 1] = {};
    double r2[maxDegree + 1][maxDegree + 1] = {};

    LegendreFactors()
    {
        for (int n = 2; n <= maxDegree; ++n)
            root[n] = std::sqrt((2.0 * n - 1) / (2.0 * n));
        for (int m = 0; m <= maxDegree; ++m) {
            const double mm = double(m) * m;
            // Degrees above the order keep both roots real and the divisor above zero; for m = 1,
            // n = 2, r1 is 0 and r2 is 1 / sqrt(3).
            for (int n = std::max(m + 1, 2); n <= maxDegree; ++n) {
                r1[m][n] = std::sqrt(double(n - 1) * (n - 1) - mm);
                r2[m][n] = 1.0 / std::sqrt(double(n) * n - mm);
            }
        }
    }
};

const LegendreFactors& legendreFactors()
{
    // Initialised once even when several threads arrive together, and only read afterwards.
    static const LegendreFactors factors;
    return factors;
}

} // namespace

int64_t yymmdd_to_julian_days(int yy, int mm, int dd)
{
    const int64_t year = yy >= 50 ? 1900 + yy : 2000 + yy;
    // The division truncates toward zero, so (mm - 14) / 12 is -1 in January and February and 0
    // from March: those two months count with the year before. For 1 January 2000 the three steps
    // give 2451260, then 336 more, then 51 less: 2451545.
    int64_t jd = dd - 32075 + 1461 * (year + 4800 + (mm - 14) / 12) / 4;
    jd += 367 * (mm - 2 - (mm - 14) / 12 * 12) / 12;
    jd -= 3 * ((year + 4900 + (mm - 14) / 12) / 100) / 4;
    return jd;
}

double SGMagVar(double latitude, double longitude, double height, int64_t date, int model, std::array<double, 6>& field)
{
    const SGMagVarCoefficients* coefficients = SGMagVarCoefficientsForModel(model);
    MY_PRECONDITION(coefficients != nullptr);
    const LegendreFactors& factors = legendreFactors();
    const int degree = coefficients->degree;
    const double h = height;

    // Geodetic to geocentric: colatitude theta and radius r.
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    const double sr = std::sqrt(a2 * cosLat * cosLat + b2 * sinLat * sinLat);
    // The cosine part comes first, so the angle is measured from the north pole. On the equator at
    // height 0, theta is pi / 2 and r is sqrt(a4 / a2), about 6378.16 km.
    const double theta = std::atan2(cosLat * (h * sr + a2), sinLat * (h * sr + b2));
    const double r = std::sqrt(h * h + 2.0 * h * sr
                               + (a4 - a4MinusB4 * sinLat * sinLat) / (a2 - a2MinusB2 * sinLat * sinLat));
    const double x = std::cos(theta);
    const double y = std::sin(theta);

    double P[maxDegree + 1][maxDegree + 1] = {};
    double DP[maxDegree + 1][maxDegree + 1] = {};
    P[0][0] = 1;
    P[1][1] = y;
    P[1][0] = x;
    DP[0][0] = 0;
    DP[1][1] = x;
    DP[1][0] = -y;
    // The diagonal comes first because each column of the next recursion starts from it. DP
    // follows P by the product rule, as the derivative with respect to theta.
    for (int n = 2; n <= maxDegree; ++n) {
        P[n][n] = P[n - 1][n - 1] * y * factors.root[n];
        DP[n][n] = (DP[n - 1][n - 1] * y + P[n - 1][n - 1] * x) * factors.root[n];
    }
    for (int m = 0; m <= maxDegree; ++m) {
        for (int n = std::max(m + 1, 2); n <= maxDegree; ++n) {
            // For n = 2, m = 0 the factors are 1 and 1/2, giving (3x² - 1) / 2. When n = m + 1, r1
            // is 0 and the term two degrees down drops out.
            P[n][m] = (P[n - 1][m] * x * (2.0 * n - 1) - P[n - 2][m] * factors.r1[m][n]) * factors.r2[m][n];
            DP[n][m] = ((DP[n - 1][m] * x - P[n - 1][m] * y) * (2.0 * n - 1) - DP[n - 2][m] * factors.r1[m][n])
                * factors.r2[m][n];
        }
    }

    // Coefficients at the date, by linear secular variation from the epoch.
    const int64_t epochDay = yymmdd_to_julian_days(coefficients->epochYear % 100, 1, 1);
    // Negative for a date before the epoch, which extrapolates backwards.
    const double years = double(date - epochDay) / daysPerYear;
    double g[maxDegree + 1][maxDegree + 1] = {};
    double hc[maxDegree + 1][maxDegree + 1] = {};
    for (int n = 1; n <= degree; ++n) {
        for (int m = 0; m <= degree; ++m) {
            g[n][m] = coefficients->gnm[n][m] + years * coefficients->gtnm[n][m];
            hc[n][m] = coefficients->hnm[n][m] + years * coefficients->htnm[n][m];
        }
    }

    double sm[maxDegree + 1];
    double cm[maxDegree + 1];
    for (int m = 0; m <= degree; ++m) {
        sm[m] = std::sin(m * longitude);
        cm[m] = std::cos(m * longitude);
    }

    // 1/sin(theta) stays finite at the poles.
    const double inverseSin = 1.0 / (y + (y == 0.0 ? 1e-8 : 0.0));
    const double f0 = referenceRadius / r;
    double f = f0 * f0;
    double Br = 0.0;
    double Btheta = 0.0;
    double Bphi = 0.0;
    for (int n = 1; n <= degree; ++n) {
        double c1 = 0.0;
        double c2 = 0.0;
        double c3 = 0.0;
        for (int m = 0; m <= n; ++m) {
            const double term = g[n][m] * cm[m] + hc[n][m] * sm[m];
            c1 += term * P[n][m];
            c2 += term * DP[n][m];
            c3 += m * (g[n][m] * sm[m] - hc[n][m] * cm[m]) * P[n][m];
        }
        // Multiplied before use: f starts at f0 squared, so degree n is weighted by f0 to the
        // power n + 2, the cube for n = 1.
        f *= f0;
        Br += (n + 1) * c1 * f;
        Btheta -= c2 * f;
        Bphi += c3 * f * inverseSin;
    }

    // Back to the geodetic frame.
    const double psi = theta - (std::numbers::pi / 2.0 - latitude);
    const double X = -Btheta * std::cos(psi) - Br * std::sin(psi);
    const double Y = Bphi;
    const double Z = Btheta * std::sin(psi) - Br * std::cos(psi);
    field = {Br, Btheta, Bphi, X, Y, Z};

    // East comes first, so the angle runs from north: equal positive X and Y give pi / 4. Without
    // a horizontal field the result is 0.
    return (X != 0.0 || Y != 0.0) ? std::atan2(Y, X) : 0.0;
}
