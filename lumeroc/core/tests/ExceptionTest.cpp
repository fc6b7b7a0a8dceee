/*
 * Checks that an Exception caught as std::runtime_error gives its text back through what(),
 * whatever the script, and that a copy keeps it.
 */
#include "Exception.h"

#include <gtest/gtest.h>

TEST(ExceptionTest, MessageSurvivesTheRoundTripThroughWhat)
{
    // The null text passes because QString() equals an empty string.
    for (const QString& text : {QStringLiteral("No display controller."), QStringLiteral("Ошибка 色域 ✓"), QString()}) {
        try {
            throw Exception(text);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString(e.what()), text);
        }
    }
    const Exception original("copied");
    const Exception copy(original);      // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_STREQ(copy.what(), "copied");
}
