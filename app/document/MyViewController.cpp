#include "MyViewController.h"

MyViewController::MyViewController(QObject* parent)
    : QObject(parent)
{
}
