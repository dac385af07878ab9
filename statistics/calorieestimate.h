#pragma once

// The calorie estimate of a ride: a basal metabolic rate from the revised
// Harris-Benedict equations, times a metabolic equivalent (MET) chosen by
// speed band, pro rata for the ride's minutes. No widgets: both trip panels
// call it with the body data they hold.
//
// Body data: age in years, height in feet and inches, weight in pounds, gender
// 1 male or 2 female. Each value has a marker meaning "not given"; the body
// data page of the export dialog understands the same markers.
namespace CalorieEstimate {

constexpr int AgeNotSet = 1000;
constexpr int HeightFtNotSet = 100;
constexpr int HeightInNotSet = 100;
constexpr int WeightNotSet = 10000;
constexpr int GenderNotSet = 0;

// The trip reader's mph per km/h; speeds in mph are divided by it to get km/h back.
constexpr double MphPerKmh = 0.62137;

// MET of a speed in km/h. Bands include their upper bound: up to 9 3.5, to 15
// 4.0, to 16 5.8, to 19 6.8, to 22 8.0, to 26 10.0, to 32 12.0, above (and a
// speed that is not a number) 15.8. A speed first rounded to single precision
// is compared as that float.
double metabolicEquivalent(double speedKmh);

// Kilocalories per day: height int(in x 2.54 + ft x 30.4801) cm and weight
// int(lb x 0.45359) kg in the male (1) or female (2) equation; 0 for any
// other gender. Markers are not checked here.
double basalMetabolicRate(int age, int heightFt, int heightIn, int weight, int gender);

// What one estimate worked with, for the debug log.
struct Terms {
    double bmr = 0;
    double met = 0;
    double hours = 0;
};

// Kilocalories for `minutes` at `speedKmh`: (minutes / 60) x BMR x MET / 24.
// 0 when a body value is its marker, `minutes` is 0 or the gender is not
// given (tested in this order; `terms` is then left alone). Not bounded:
// body data giving a negative BMR give a negative figure.
double estimate(int age, int heightFt, int heightIn, int weight, int gender, double speedKmh, int minutes,
                Terms *terms = nullptr);

} // namespace CalorieEstimate
