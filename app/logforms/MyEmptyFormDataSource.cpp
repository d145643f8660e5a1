/*
 * Provides the shared blank data source and discards values written to it.
 */
#include "MyEmptyFormDataSource.h"

#include "LogFormsLog.h"

MyEmptyFormDataSource& MyEmptyFormDataSource::sharedInstance()
{
    // Never deleted, so references to it stay valid even during static destruction.
    static MyEmptyFormDataSource* const instance = new MyEmptyFormDataSource;
    return *instance;
}

void MyEmptyFormDataSource::setValue(MyFormViewInterface&, const std::optional<QString>&, const QString&)
{
    MyLog(lcLogForms, "%s ignored", "-[MyEmptyFormDataSource formView:setValue:forTag:]");
}
