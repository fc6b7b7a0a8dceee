#pragma once

// The failure out-parameter of a document reader (openForRead) for a document the test expects to
// read: a message from the reader fails the test, naming it. Pass a temporary; it checks when the
// call's statement ends:
//     Cxf3MeasurementFile::openForRead(path, version, lumeroc::test::ExpectRead())
#include <QString>

#include <gtest/gtest.h>

namespace lumeroc::test {

class ExpectRead
{
public:
    ExpectRead() = default;
    ExpectRead(const ExpectRead&) = delete;
    ExpectRead& operator=(const ExpectRead&) = delete;
    ~ExpectRead() { EXPECT_TRUE(m_text.isEmpty()) << "the reader refused: " << m_text.toStdString(); }

    operator QString&() { return m_text; }

private:
    QString m_text;
};

// The same out-parameter for a call that may be refused (the test judges the result itself).
class AnyRead
{
public:
    operator QString&() { return m_text; }

private:
    QString m_text;
};

} // namespace lumeroc::test
