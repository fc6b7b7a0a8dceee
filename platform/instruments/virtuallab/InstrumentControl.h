#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>

namespace virtuallab {

// The state of an instrument that the person at the lab changes by hand: whether its diffuser (or
// ambient cap) covers the sensor and whether it is plugged in. Kept in a small JSON file per
// instrument ({"diffuser": true, "attached": true}, both optional) that the simulated SDKs read
// whenever they need the state, so that a test or a person can turn the diffuser by writing it.
struct InstrumentControl
{
    bool diffuser = false;
    bool attached = true;
    // Chart reader: a chart lies in its feed ("chart": true); the reader takes the paper tray's chart,
    // of printed sheets the one "page" names (from 0, below).
    bool chart = false;
    // Dial instrument (Pembrel): the dial's position ("Substrate", "WhiteTile", "Projector",
    // "Ambient"), how often its button has been pressed so far (each increase is one press), and
    // the patch of the paper tray's chart under its head (-1: the bare paper).
    QString dial = QStringLiteral("Substrate");
    int buttonPresses = 0;
    int patch = -1;
    // Emissive instruments: where the person holds it on the X screen ("screen": [x, y] pixels);
    // none: where the lab file hangs it. A later write moves it, as a hand would.
    std::optional<QPoint> screen;
    // Hand-held spectrophotometer (its hands file): the operator's place on the chart ("row",
    // "column" from 0, "page" the printed sheet from 0), and whether the next strip is scanned from
    // the right ("fromRight"); each increase of "button" is one press of the instrument's button.
    std::optional<int> row;
    std::optional<int> column;
    std::optional<int> page;
    // The chart of the paper tray placed on the instrument ("sheet": its name; the page above is
    // which of its printed sheets); none: the newest chart, or the one the program names.
    std::optional<QString> sheet;
    bool fromRight = false;
    // The operator turned the sheet a quarter turn ("turned"), as for a landscape chart printed across
    // an upright sheet: a strip is then the sheet's column "row", read top to bottom (bottom to top
    // with "fromRight").
    bool turned = false;

    // The state in a control file; the defaults when the file does not exist. A file that is too
    // large or not a JSON object leaves the defaults and names the problem in `error`.
    static InstrumentControl read(const QString& path, QString* error = nullptr);
    // The state when the file exists and reads as a control file; nothing otherwise (the problem in
    // `error` unless the file is missing). A watcher that compares one look with the last keeps its
    // last state over such a look: the defaults would count as no presses, and the next good look
    // would press the button again as often as it had been pressed so far.
    static std::optional<InstrumentControl> tryRead(const QString& path, QString* error = nullptr);
    // Writes the state; false with the reason when the file cannot be written.
    bool write(const QString& path, QString* error = nullptr) const;

private:
    // The state a control file's contents give (the problem in `error`, which it needs).
    static std::optional<InstrumentControl> parse(const QString& path, const QByteArray& contents, QString* error);
};

} // namespace virtuallab
