/*
 * Holds the delegate pointer, null until one is published, and the default form-layout search and
 * home position.
 */
#include "MyAppDel.h"

#include "MyAngleText.h"

MyAppDelegateServices* MyAppDel = nullptr;

const MyFormLayout* MyAppDelegateServices::formLayoutForId(const QString& identifier) const
{
    // Both calls are virtual, so a delegate that overrides them gets a working search; the first
    // of several equal identifiers wins.
    for (const MyFormLayout* formLayout : formLayoutArray())
        if (identifierOfFormLayout(formLayout) == identifier)
            return formLayout;
    return nullptr;
}

void MyAppDelegateServices::findHomeLatitude(double& latitude, double& longitude) const
{
    latitude = MyRadiansFromString(QStringLiteral("N 45 13 05"), false);
    longitude = MyRadiansFromString(QStringLiteral("E 005 50 55"), false);
}
