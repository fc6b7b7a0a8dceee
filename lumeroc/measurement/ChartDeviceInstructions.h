#pragma once

#include "PicturePane.h"

#include <QPixmap>

class QLabel;

// The instruction pane of the scanning-table and chart-reader pages on the measurement form's
// instructions page: a (mirrored) picture of the instrument in use and a short instruction; the
// form's Measure button sits below it.
class ChartDeviceInstructions : public PicturePane
{
public:
    struct Design
    {
        const char* formName;
        QSize size;
        int spacing;
        const char* containerName;
        const char* picture;
        const char* text;
        bool preferredPolicy;
    };
    ChartDeviceInstructions(const Design& design, QWidget* parent);
    ~ChartDeviceInstructions() override;

    QString instructionText() const;

protected:
    QPixmap picture() override { return m_picture; }

private:
    QPixmap m_picture;
    QLabel* m_text = nullptr;
};

class KeltInstructions : public ChartDeviceInstructions
{
public:
    explicit KeltInstructions(QWidget* parent = nullptr);
};

class TabroInstructions : public ChartDeviceInstructions
{
public:
    explicit TabroInstructions(QWidget* parent = nullptr);
};
