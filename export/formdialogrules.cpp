#include "formdialogrules.h"

#include <QDir>

QString editOutputFileName(const QDateTime &when, int index)
{
    return when.toString(QStringLiteral("yyyyMMddhhmmss_%1_%2"))
               .arg(QStringLiteral("EditVideo"), QString::asprintf("%03u", unsigned(index))) +
           QStringLiteral(".mov");
}

bool isAbsoluteOutputPath(const QString &path)
{
    return !path.startsWith(QLatin1Char(':')) && QDir::isAbsolutePath(path);
}

QString bodyMassIndexText(int heightFt, int heightIn, int weightLb)
{
    const int inches = 12 * heightFt + heightIn;
    if (inches == 0)
        return QString();
    const double H = double(float(inches));
    const double W = double(float(weightLb));
    const double bmi = (W * 0.453592) / ((((H * 2.54) / 100) * H * 2.54) / 100);
    return QString::number(bmi, 'f', 1);
}
