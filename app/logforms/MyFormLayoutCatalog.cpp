/*
 * Holds the list of log-form models and looks models up by identifier or title. Both lookups scan
 * the list in menu order, so a duplicate text would yield the earlier model.
 */
#include "MyFormLayoutCatalog.h"

#include "MyFormLayoutBasic.h"
#include "MyFormLayoutKLV.h"
#include "MyFormLayoutPWX.h"
#include "MyFormLayoutVKSv1.h"
#include "MyFormLayoutVKSv2.h"
#include "MyFormLayoutVKSv3.h"
#include "MyFormLayoutVKSv3_km.h"
#include "MyFormLayoutVKSv3_kn.h"

QList<const MyFormLayout*> MyFormLayoutArray()
{
    // Built on the first call, which also creates the shared instances; later calls return the
    // same pointers.
    static const QList<const MyFormLayout*> array {
        &MyFormLayoutBasic::sharedInstance(),    &MyFormLayoutVKSv1::sharedInstance(),
        &MyFormLayoutVKSv2::sharedInstance(),    &MyFormLayoutVKSv3::sharedInstance(),
        &MyFormLayoutVKSv3_kn::sharedInstance(), &MyFormLayoutVKSv3_km::sharedInstance(),
        &MyFormLayoutKLV::sharedInstance(),      &MyFormLayoutPWX::sharedInstance()};
    return array;
}

const MyFormLayout* MyFormLayoutForId(const QString& identifier)
{
    for (const MyFormLayout* formLayout : MyFormLayoutArray()) {
        if (formLayout->identifier() == identifier)
            return formLayout;
    }
    return nullptr;
}

const MyFormLayout* MyFormLayoutWithTitle(const QString& title)
{
    for (const MyFormLayout* formLayout : MyFormLayoutArray()) {
        if (formLayout->title() == title)
            return formLayout;
    }
    return nullptr;
}

const MyFormLayout* MyFallbackFormLayout()
{
    // Named directly because the fallback is not the list's first entry, which is
    // MyFormLayoutBasic.
    return &MyFormLayoutVKSv1::sharedInstance();
}
