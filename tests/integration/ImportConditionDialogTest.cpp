// A CGATS measurement file that names no measurement condition, read through the real reader with
// the measurement-condition dialog as its question: the dialog comes up with M0 checked and without
// the wait cursor, its choice becomes the file's condition whatever closed it, and no override
// cursor is left behind.
#include "CGATSFile.h"
#include "CGATSHeaderInfo.h"
#include "CGATSQuorlenSpectralFile.h"
#include "OverrideCursor.h"
#include "ScopedOverride.h"
#include "SelectMeasurementConditionDialog.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using lumeroc::test::ScopedOverride;

namespace {

// Spectral reflectances on 400-700 nm and no MEASUREMENT_CONDITION keyword.
QByteArray fileWithoutCondition()
{
    QByteArray fields = "SAMPLE_ID";
    for (int nm = 400; nm <= 700; nm += 10)
        fields += "\tSPECTRAL_NM" + QByteArray::number(nm);
    QByteArray text = "CGATS.17\nORIGINATOR\t\"test\"\nNUMBER_OF_FIELDS\t32\nBEGIN_DATA_FORMAT\n" + fields
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n";
    for (int sample = 1; sample <= 2; ++sample) {
        text += QByteArray::number(sample);
        for (int band = 0; band < 31; ++band)
            text += "\t" + QByteArray::number(10 * sample + band);
        text += "\n";
    }
    return text + "END_DATA\n";
}

struct DialogSeen {
    bool shown = false;
    bool m0Checked = false;
    bool waitCursor = false;
    bool cancelVisible = true;
};

// Once the dialog's modal loop runs: notes what it shows, then acts on it.
void whenTheDialogIsUp(DialogSeen& seen, std::function<void(SelectMeasurementConditionDialog&)> act, int tries = 200)
{
    QTimer::singleShot(0, [&seen, act, tries] {
        auto* dialog = qobject_cast<SelectMeasurementConditionDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                whenTheDialogIsUp(seen, act, tries - 1);
            return;
        }
        seen.shown = true;
        seen.m0Checked = dialog->_M0Button->isChecked();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen.waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        seen.cancelVisible = dialog->_buttonBox->button(QDialogButtonBox::Cancel)->isVisible();
        act(*dialog);
    });
}

class ImportConditionDialogTest : public ::testing::Test
{
protected:
    // Reads the file the way a page does, under its own wait cursor.
    int read(CGATSHeaderInfo& header)
    {
        QFile file(dir.filePath("measurements.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fileWithoutCondition());
        file.close();
        QList<KvCT::Patch> patches;
        CGATSQuorlenSpectralFile reader;
        OverrideCursor busy(Qt::WaitCursor);
        return reader.loadMeasurements(file.fileName(), header, patches);
    }

    QTemporaryDir dir;
    const ScopedOverride<CGATSFile::ConditionQuestion> question{&CGATSFile::setConditionQuestion,
                                                                &SelectMeasurementConditionDialog::ask};
};

TEST_F(ImportConditionDialogTest, TheChoiceBecomesTheFilesConditionWhateverClosedTheDialog)
{
    struct Case {
        const char* what;
        std::function<void(SelectMeasurementConditionDialog&)> act;
        int condition;
    };
    const Case cases[] = {
        {"M2 and OK",
         [](SelectMeasurementConditionDialog& d) {
             d._M2Button->click();
             d._buttonBox->button(QDialogButtonBox::Ok)->click();
         },
         2},
        {"Escape at once", [](SelectMeasurementConditionDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"M1, then the window closed", [](SelectMeasurementConditionDialog& d) {
             d._M1Button->click();
             d.close();
         },
         1},
    };
    for (const Case& c : cases) {
        DialogSeen seen;
        whenTheDialogIsUp(seen, c.act);
        CGATSHeaderInfo header;
        ASSERT_EQ(read(header), CGATSLoaded) << c.what;
        EXPECT_TRUE(seen.shown) << c.what;
        EXPECT_TRUE(seen.m0Checked) << c.what;
        EXPECT_FALSE(seen.waitCursor) << c.what;
        EXPECT_FALSE(seen.cancelVisible) << c.what;
        EXPECT_EQ(header.measurementCondition, c.condition) << c.what;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.what;
    }
}

} // namespace
