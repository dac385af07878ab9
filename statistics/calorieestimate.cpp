/*
 * Turns body data, speed and riding time into kilocalories: estimate checks the markers first,
 * then takes the daily rate and the speed's multiplier from the other two functions and scales
 * their product to the time ridden.
 */
#include "calorieestimate.h"

namespace CalorieEstimate {

double metabolicEquivalent(double v)
{
    // Every bound is exact in single precision, so a float speed compares the
    // same way after widening. A NaN passes every test and ends at 15.8.
    if (v <= 9)
        return 3.5;
    if (v <= 15)
        return 4.0;
    if (v <= 16)
        return 5.8;
    if (v <= 19)
        return 6.8;
    if (v <= 22)
        return 8.0;
    if (v <= 26)
        return 10.0;
    if (v <= 32)
        return 12.0;
    return 15.8;
}

double basalMetabolicRate(int age, int heightFt, int heightIn, int weight, int gender)
{
    // Both conversions cut the fraction off: 5 ft 10 in gives 177.8005 and counts as 177 cm, 154
    // lb gives 69.85 and counts as 69 kg.
    const int heightCm = int(heightIn * 2.54 + heightFt * 30.4801);
    const int weightKg = int(weight * 0.45359);
    if (gender == 1)
        return -5.677 * age + (4.799 * heightCm + 13.397 * weightKg) + 88.362;
    if (gender == 2)
        return -4.33 * age + (3.098 * heightCm + 9.247 * weightKg) + 447.593;
    return 0;
}

double estimate(int age, int heightFt, int heightIn, int weight, int gender, double speedKmh, int minutes,
                Terms *terms)
{
    if (age == AgeNotSet || heightFt == HeightFtNotSet || heightIn == HeightInNotSet ||
        weight == WeightNotSet || minutes == 0 || gender == GenderNotSet)
        return 0;
    Terms t;
    t.bmr = basalMetabolicRate(age, heightFt, heightIn, weight, gender);
    t.met = metabolicEquivalent(speedKmh);
    t.hours = minutes / 60.0;
    if (terms)
        *terms = t;
    // Half an hour at 20 km/h with a daily rate of 1680 gives 0.5 x (1680 x 8 / 24) = 280.
    return t.hours * (t.bmr * t.met / 24);
}

} // namespace CalorieEstimate
