/*
 * Builds one error with each maker and checks the resulting domain, code and texts. The array is
 * in code order, so an error's index doubles as the code it must have, and the later checks pick
 * errors by that index. Text that still starts with a string table key or contains a raw
 * placeholder counts as a failure.
 */
#include "MyErrors.h"
#include "MyUserDefaults.h"

#include <gtest/gtest.h>

// Each maker fills the domain, its code and the texts of the application's string table with its arguments.
TEST(MyErrors, EachMakerGivesItsCodeAndTexts)
{
    const QString name = QStringLiteral("Vol du 14 juillet");
    const MyError errors[] = {MyErrorUnrecognizedDocument(name), MyErrorCorruptedDocument(name),
                              MyErrorObsoleteSoftware(name, QStringLiteral("4.2")), MyErrorEmptyGPXDocument(name),
                              MyErrorExportToKMLFailed(QStringLiteral("routes.kml"))};
    for (int code = 0; code < 5; ++code) {
        const MyError& error = errors[code];
        EXPECT_EQ(error.domain, QStringLiteral("com.vks.ventrel.ErrorDomain"));
        EXPECT_EQ(error.code, code);
        EXPECT_FALSE(error.localizedRecoverySuggestion.isEmpty());
        EXPECT_FALSE(error.localizedRecoverySuggestion.startsWith(QLatin1String("error-"))) << code; // has a text
        EXPECT_FALSE(error.localizedRecoverySuggestion.contains(QLatin1String("%@"))) << code;
        // Code 4 is left out because its description names the exported file, which is checked at
        // the end, and not the document.
        if (code < 4) {
            EXPECT_EQ(error.localizedDescription, MyErrorDescription(name));
        }
    }
    EXPECT_TRUE(MyErrorDescription(name).contains(name));
    EXPECT_FALSE(MyErrorDescription(name).startsWith(QLatin1String("error-")));
    for (int code = 0; code < 3; ++code)
        EXPECT_TRUE(errors[code].localizedRecoverySuggestion.contains(MyBundleName())) << code;
    EXPECT_TRUE(errors[2].localizedRecoverySuggestion.contains(QLatin1String("4.2")));
    EXPECT_TRUE(errors[4].localizedDescription.contains(QLatin1String("routes.kml")));
}
