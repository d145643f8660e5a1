#pragma once
// The log-form models of the application, in the order of its menus: the first is the preferred model of new
// documents until the user chooses another one. Each is the model's shared instance, made on first use.
#include <QList>
#include <QString>

class MyFormLayout;

// MyFormLayoutBasic, MyFormLayoutVKSv1, MyFormLayoutVKSv2, MyFormLayoutVKSv3, MyFormLayoutVKSv3_kn,
// MyFormLayoutVKSv3_km, MyFormLayoutKLV, MyFormLayoutPWX.
QList<const MyFormLayout*> MyFormLayoutArray();

// The first model whose identifier (title) equals the text; nullptr when none.
const MyFormLayout* MyFormLayoutForId(const QString& identifier);
const MyFormLayout* MyFormLayoutWithTitle(const QString& title);

// The model of a document that names none or an unknown one: MyFormLayoutVKSv1.
const MyFormLayout* MyFallbackFormLayout();
