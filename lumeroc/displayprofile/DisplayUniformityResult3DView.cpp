/*
 * Computes a uniformity result as a bicubic height surface and paints it with labels and a legend.
 * rebuild() runs fillValues() for three quantities, scales the deviations to heights and has
 * buildSurface() interpolate them; the results stay in m_sets. paintGL() only reads the set of the
 * current quantity, so switching the quantity needs just a repaint, while a new grey level, grid
 * size or model shows after rebuild(). Surface and legend both take their colours from
 * heightColor(), which reads the tolerance at each call, so a changed tolerance needs no rebuild
 * either.
 */
#include "DisplayUniformityResult3DView.h"

#include "DisplayUniformityResultsModel.h"

#include <QCoreApplication>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Corner values and derivatives (f, fx, fy, fxy at (0,0), (1,0), (0,1), (1,1)) to the coefficients
// a00 a10 a20 a30 a01 ... a33 of bicubic interpolation on the unit square.
const int kBicubic[16][16] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},      {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-3, 3, 0, 0, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {2, -2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, -3, 3, 0, 0, -2, -1, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 2, -2, 0, 0, 1, 1, 0, 0},
    {-3, 0, 3, 0, 0, 0, 0, 0, -2, 0, -1, 0, 0, 0, 0, 0},   {0, 0, 0, 0, -3, 0, 3, 0, 0, 0, 0, 0, -2, 0, -1, 0},
    {9, -9, -9, 9, 6, 3, -6, -3, 6, -6, 3, -3, 4, 2, 2, 1}, {-6, 6, 6, -6, -3, -3, 3, 3, -4, 4, -2, 2, -2, -2, -1, -1},
    {2, 0, -2, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 2, 0, -2, 0, 0, 0, 0, 0, 1, 0, 1, 0},
    {-6, 6, 6, -6, -4, -2, 4, 2, -3, 3, -3, 3, -2, -1, -2, -1}, {4, -4, -4, 4, 2, 2, -2, -2, 2, -2, 2, -2, 1, 1, 1, 1}};

using Table = QVector<QVector<double>>;

Table zeros(int rows, int columns)
{
    return Table(rows, QVector<double>(columns, 0.0));
}

// Derivative along the columns of every row: one-sided at the ends, central inside.
Table alongColumns(const Table& h)
{
    // The slopes are per node step: heights 10, 14, 30 give 4, 10, 16. Reading h[i][1] needs at
    // least two columns, which rebuild() ensures.
    Table d = zeros(h.size(), h.isEmpty() ? 0 : h[0].size());
    for (int i = 0; i < h.size(); ++i) {
        const int last = h[i].size() - 1;
        for (int j = 0; j <= last; ++j)
            d[i][j] = j == 0 ? h[i][1] - h[i][0] : j == last ? h[i][last] - h[i][last - 1] : (h[i][j + 1] - h[i][j - 1]) / 2;
    }
    return d;
}

// The same differences taken from row to row, so at least two rows are needed. Applied to the
// result of alongColumns() it yields the mixed derivative for buildSurface().
Table alongRows(const Table& h)
{
    Table d = zeros(h.size(), h.isEmpty() ? 0 : h[0].size());
    const int last = h.size() - 1;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j < h[i].size(); ++j)
            d[i][j] = i == 0 ? h[1][j] - h[0][j] : i == last ? h[last][j] - h[last - 1][j] : (h[i + 1][j] - h[i - 1][j]) / 2;
    return d;
}

// The order of the entries matters: heightColor() uses the first for the lowest heights, the last
// for the highest and the middle one for heights within the tolerance.
QVector<QColor> makePalette(std::initializer_list<std::array<int, 3>> entries)
{
    QVector<QColor> out;
    for (const auto& e : entries)
        out.append(QColor(e[0], e[1], e[2], 255));
    return out;
}

// Model-view-projection of a point to window pixels (y down).
QPointF project(const double p[3], const double modelView[16], const double projection[16], const int viewport[4],
                qreal ratio)
{
    double eye[4], clip[4];
    // OpenGL stores its matrices by column, so the element at row r and column c has the index r +
    // 4 * c.
    for (int r = 0; r < 4; ++r)
        eye[r] = modelView[r] * p[0] + modelView[4 + r] * p[1] + modelView[8 + r] * p[2] + modelView[12 + r];
    for (int r = 0; r < 4; ++r)
        clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] + projection[12 + r] * eye[3];
    // A w of zero cannot be divided by; the clip coordinates are then used as they are.
    const double w = clip[3] != 0.0 ? clip[3] : 1.0;
    const double x = viewport[0] + (clip[0] / w + 1.0) / 2.0 * viewport[2];
    const double y = viewport[1] + (clip[1] / w + 1.0) / 2.0 * viewport[3];
    // OpenGL counts y from the bottom, the painter from the top, and the viewport is in device
    // pixels while the painter uses logical ones. In a viewport 800 wide starting at 0, a point in
    // the middle has x = 400, which a ratio of 2 turns into 200.
    return QPointF(x / ratio, (viewport[3] - y) / ratio);
}

} // namespace

DisplayUniformityResult3DView::DisplayUniformityResult3DView(QWidget* parent)
    : GamutWindow(parent)
{
    planeWidth = 256.0;
    axisLength = 100.0;
    // Each palette has an odd number of colours (9, 11 and 11), which gives it an exact middle
    // entry: index 4 here, green at index 5 in the second, white at index 5 in the third. The
    // third mirrors itself around white, so it shows the size of a deviation but not its sign.
    m_sets[0].palette = makePalette({{63, 0, 125}, {84, 39, 143}, {106, 81, 163}, {128, 125, 186}, {158, 154, 200},
                                 {188, 189, 220}, {218, 218, 235}, {239, 237, 245}, {252, 251, 253}});
    m_sets[1].palette = makePalette({{255, 63, 0}, {255, 127, 0}, {255, 191, 0}, {255, 255, 0}, {127, 255, 0}, {0, 255, 0},
                                 {0, 255, 127}, {0, 255, 255}, {0, 191, 255}, {0, 127, 255}, {0, 63, 255}});
    m_sets[2].palette = makePalette({{25, 25, 25}, {63, 63, 63}, {127, 127, 127}, {191, 191, 191}, {225, 225, 225},
                                 {255, 255, 255}, {225, 225, 225}, {191, 191, 191}, {127, 127, 127}, {63, 63, 63},
                                 {25, 25, 25}});
    SetAxisColor(QColor(254, 230, 206));
    setGridSize(3);
}

void DisplayUniformityResult3DView::setGridSize(int n)
{
    m_rows = m_columns = n;
    // An odd n has a true centre: 3 gives index 1, 5 gives index 2. With an even n this is the
    // node just after the middle.
    m_centreRow = m_centreColumn = n / 2;
    for (Quantity& set : m_sets)
        set.values = zeros(n, n);
}

// Reads one quantity at the current grey level and compares it with the centre cell. The reading
// is all or nothing for the caller: the first cell without a result ends it with false.
bool DisplayUniformityResult3DView::fillValues(int code)
{
    Quantity& set = m_sets[setIndex(code)];
    set.values = zeros(m_rows, m_columns);
    if (!m_resultsModel)
        return false;
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            double value = 0.0;
            // Cells are numbered row by row: row 1, column 2 of a 3 by 3 grid is cell 5.
            const int cell = i * m_columns + j;
            const bool found = code == 0   ? m_resultsModel->luminance(cell, m_greyLevel, value)
                               : code == 1 ? m_resultsModel->colorTemperature(cell, m_greyLevel, value)
                                           : m_resultsModel->deltaUV(cell, m_greyLevel, value);
            if (!found)
                return false;
            set.values[i][j] = value;
        }
    }
    set.reference = set.values[m_centreRow][m_centreColumn];
    // Starts below any possible distance so that the first one replaces it. The centre's distance
    // to itself is 0, so equal values end with a spread of exactly 0.
    set.spread = -2147483648.0;
    for (const auto& row : set.values)
        for (double v : row)
            set.spread = std::max(set.spread, std::abs(set.reference - v));
    return true;
}

void DisplayUniformityResult3DView::rebuild()
{
    // Differences and interpolation need two nodes in each direction; for a smaller grid nothing
    // is recomputed.
    if (m_rows < 2 || m_columns < 2)
        return;
    // Code 4 stands for the u'v' distance here; setIndex() sends it, like any code but 0 and 1, to
    // the third set.
    const int codes[3] = {0, 1, 4};
    for (int code : codes) {
        Quantity& set = m_sets[setIndex(code)];
        const bool filled = fillValues(code);
        set.built = set.built || filled;
        // With reference 200, spread 20 and an axis of 100, a value of 190 gets the height (190 -
        // 200) / 20 * 0.5 * 100 = -25. drawLegend() inverts this scaling for its tick values and
        // toleranceHeight() repeats it, so the three must change together.
        set.heights = zeros(m_rows, m_columns);
        // A flat result (no spread) stays flat, in the middle colour.
        for (int i = 0; i < m_rows; ++i)
            for (int j = 0; j < m_columns; ++j)
                set.heights[i][j] = set.spread > 0.0 ? (set.values[i][j] - set.reference) / set.spread * 0.5 * axisLength : 0.0;
        buildSurface(set);
    }
}

// Evaluates one bicubic patch per grid cell on a finer raster, from the heights and their slopes
// at the cell's four corners. Neighbouring patches share the corner slopes. The heights must be
// filled before.
void DisplayUniformityResult3DView::buildSurface(Quantity& set) const
{
    const int f = m_interpolationFactor;
    // The factor is the number of points added between two nodes: with 40, three nodes give 40 * 2
    // + 3 = 83 points, the nodes being points 0, 41 and 82.
    const int R = f * (m_rows - 1) + m_rows, C = f * (m_columns - 1) + m_columns;
    const Table& h = set.heights;
    const Table hx = alongColumns(h), hy = alongRows(h), hxy = alongRows(hx);
    set.surface = zeros(R, C);
    // Finds the grid cell a point lies in and its place t within it, from 0 to 1. Point 60 is in
    // cell 1 at t = 19/41. Point 82 would start a cell 2 that has no far corner, so it is taken as
    // the end of cell 1, with t = 1.
    auto interval = [f](int index, int count, int& lower, double& t) {
        lower = index / (f + 1);
        if (lower >= count - 1)
            lower = count - 2;
        t = double(index - (f + 1) * lower) / double(f + 1);
    };
    for (int r = 0; r < R; ++r) {
        int row = 0;
        double u = 0;
        interval(r, m_rows, row, u);
        for (int c = 0; c < C; ++c) {
            int column = 0;
            double t = 0;
            interval(c, m_columns, column, t);
            // The corners must follow the order kBicubic expects, (0,0), (1,0), (0,1), (1,1), the
            // first coordinate running along the columns and the second along the rows.
            const int rows[4] = {row, row, row + 1, row + 1};
            const int columns[4] = {column, column + 1, column, column + 1};
            double x[16];
            for (int k = 0; k < 4; ++k) {
                // The slopes go in unscaled because they are per node step, which is the side of
                // the unit square.
                x[k] = h[rows[k]][columns[k]];
                x[4 + k] = hx[rows[k]][columns[k]];
                x[8 + k] = hy[rows[k]][columns[k]];
                x[12 + k] = hxy[rows[k]][columns[k]];
            }
            double value = 0.0;
            for (int l = 0; l < 4; ++l) {
                for (int m = 0; m < 4; ++m) {
                    double alpha = 0.0;
                    // Matrix row l + 4 * m holds the weights for the coefficient of t^l * u^m.
                    for (int k = 0; k < 16; ++k)
                        alpha += kBicubic[l + 4 * m][k] * x[k];
                    value += std::trunc(alpha) * std::pow(t, l) * std::pow(u, m);
                }
            }
            set.surface[r][c] = value;
        }
    }
}

// Brings the tolerance to the scale of the heights: 4 with a spread of 20 on an axis of 100
// becomes 10. The tolerance is read through its pointer, so the pointed-to value must live as long
// as the view paints.
double DisplayUniformityResult3DView::toleranceHeight() const
{
    const Quantity& set = m_sets[setIndex(m_quantity)];
    const double* tolerance = m_quantity == 0 ? luminanceTolerance : m_quantity == 1 ? temperatureTolerance : uvTolerance;
    if (!tolerance || !(set.spread > 0.0))
        return axisLength;   // everything within: the middle colour
    return 0.5 * axisLength * *tolerance / set.spread;
}

// Turns a height into a fractional palette index and blends the two colours next to it. With 9
// colours, a half axis of 50 and a tolerance height of 10, the height 30 gives p = 0.5 and q = 3 *
// 0.5 + 5 = 6.5, halfway between entries 6 and 7; -30 gives p = -0.5 and q = 1.5.
QColor DisplayUniformityResult3DView::heightColor(double v) const
{
    const QVector<QColor>& colours = m_sets[setIndex(m_quantity)].palette;
    const int N = colours.size();
    const int m = (N - 1) / 2;
    const double R = std::trunc(axisLength / 2.0);
    const double t = toleranceHeight();
    double p = 0.0;
    // The test on R also keeps the divisor R - t positive. A height exactly at the tolerance gives
    // p = 0 and still counts as within.
    if (!(t >= R || std::abs(v) < t))
        p = v >= 0 ? (v - t) / (R - t) : (v + t) / (R - t);
    // The middle index m is kept for p = 0: negative p runs from 0 to below m - 1 and positive p
    // from above m + 1 to the last entry, so the colour steps visibly at the tolerance.
    const double q = p == 0.0 ? m : p < 0 ? (p + 1) * (m - 1) : (m - 1) * p + m + 1;
    const int k = int(std::trunc(q));
    if (k < 0)
        return colours.first();
    // Returning here keeps k + 1 a valid index for the blend below.
    if (k + 1 > N - 1)
        return colours.last();
    auto mix = [&](int a, int b) { return int(std::trunc(a * (k + 1 - q) + b * (q - k))); };
    return QColor(mix(colours[k].red(), colours[k + 1].red()), mix(colours[k].green(), colours[k + 1].green()),
                  mix(colours[k].blue(), colours[k + 1].blue()), 255);
}

void DisplayUniformityResult3DView::paintGL()
{
    beginScene();

    const Quantity& set = m_sets[setIndex(m_quantity)];
    const double W = planeWidth;
    if (set.built && !set.surface.isEmpty()) {
        const int R = set.surface.size(), C = set.surface[0].size();
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT, GL_FILL);
        glLineWidth(2);
        // Row 0 lies at the top edge and column 0 at the left, both cut to whole units. With 83
        // columns and a width of 256, column 41 lands on x = 0. The colour must be set before the
        // vertex it belongs to.
        auto vertex = [&](int i, int j) {
            const QColor c = heightColor(set.surface[i][j]);
            glColor4ub(GLubyte(c.red()), GLubyte(c.green()), GLubyte(c.blue()), 255);
            glVertex3d(std::trunc(-W / 2 + j * W / (C - 1)), std::trunc(W / 2 - i * W / (R - 1)), set.surface[i][j]);
        };
        for (int i = 0; i + 1 < R; ++i) {
            for (int j = 0; j + 1 < C; ++j) {
                // The corners run counter-clockwise as seen from positive z, which OpenGL by
                // default takes as the front side.
                glBegin(GL_POLYGON);
                vertex(i, j);
                vertex(i + 1, j);
                vertex(i + 1, j + 1);
                vertex(i, j + 1);
                glEnd();
            }
        }
    }

    // The square under the surface and the height axis.
    const double s = W / 2, H = axisLength;
    glLineWidth(2);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4ub(GLubyte(axisColor.red()), GLubyte(axisColor.green()), GLubyte(axisColor.blue()), 255);
    glBegin(GL_LINES);
    const double lines[5][6] = {{-s, s, 0, s, s, 0}, {-s, -s, 0, s, -s, 0}, {-s, -s, 0, -s, s, 0}, {s, -s, 0, s, s, 0},
                                {0, 0, H / 2, 0, 0, -H / 2}};
    for (const auto& l : lines) {
        glVertex3d(l[0], l[1], l[2]);
        glVertex3d(l[3], l[4], l[5]);
    }
    glEnd();

    double modelView[16], projection[16];
    int viewport[4];
    // The matrices must be read before glPopMatrix() drops the scene's model-view matrix, since
    // project() needs them to put the labels beside the drawn square.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();

    // Labels, the legend and its texts are painted over the scene.
    QPainter painter(this);
    painter.setPen(axisColor);
    // The label distance changes with the rotation. At rotation 0 and width 256, "Left" sits at
    // -15 - 133 = -148 and "Right" at 133.
    double a = 0.5 * rotation * 3.14159 / 180;
    const double d = W / 2 + 5;
    struct Label
    {
        const char* text;
        double at[3];
    };
    const double left = -std::abs(std::cos(a) * 15) - d, right = d + std::abs(std::sin(a) * 15);
    // Adds an eighth of a turn for "Bottom" and "Top"; left and right are computed before it and
    // keep the first angle.
    a += 0.7853975;
    const Label labels[] = {{"Left", {left, 0, 0}},
                            {"Right", {right, 0, 0}},
                            {"Bottom", {0, -std::abs(std::cos(a) * 15) - d, 0}},
                            {"Top", {0, d + std::abs(std::sin(a) * 15), 0}},
                            {"Front", {0, 0, H / 2}},
                            {"Back", {0, 0, -H / 2}}};
    for (const Label& label : labels)
        painter.drawText(project(label.at, modelView, projection, viewport, devicePixelRatioF()),
                         QCoreApplication::translate("GamutWindow", label.text));
    // Qt allows one active painter per widget, and drawLegend() opens its own.
    painter.end();
    drawLegend();
}

void DisplayUniformityResult3DView::drawLegend()
{
    const Quantity& set = m_sets[setIndex(m_quantity)];
    if (!set.built)
        return;
    const double H = axisLength;
    const double L = height() - 40;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The bar runs from the lowest height at y = L + 20 up to the highest at y = 20. Since the
    // palette is not linear in height, a single gradient between the ends would be wrong; each
    // band asks heightColor() for its own two ends.
    for (int band = 0; band < 100; ++band) {
        const double s = band * 0.01;
        const double y0 = L + 20 - s * L, y1 = L + 20 - (s + 0.01) * L;
        QLinearGradient gradient(QPointF(0, y0), QPointF(0, y1));
        gradient.setColorAt(0, heightColor(-H / 2 + s * H));
        gradient.setColorAt(1, heightColor(-H / 2 + (s + 0.01) * H));
        painter.fillRect(QRectF(QPointF(20, y1), QPointF(35, y0)), gradient);
    }
    painter.setPen(QPen(Qt::black, 1));
    const double ticks[5] = {-H / 2, -H / 4, 0, H / 4, H / 2};
    for (double v : ticks) {
        const double y = L / 2 + 20 - (L / 2) * v / (H / 2);
        QString label;
        // Height back to value: with reference 200, spread 20 and an axis of 100, the tick at
        // height 25 reads 200 + 25 / 100 * 2 * 20 = 210.
        label.setNum(set.reference + v / H * 2 * set.spread, 'g', 6);
        painter.drawText(QPointF(40, y + painter.fontMetrics().ascent() / 2.0), label);
        painter.drawLine(QPointF(20, y), QPointF(35, y));
    }
    // The tolerance marks, kept on the bar.
    const double t = toleranceHeight();
    // For L = 400 and a tolerance height of 10 the marks are at 180 and 260. A tolerance beyond
    // half the axis would leave the bar, so the marks stop at its ends.
    const double upper = std::max(20 - 0.0001, L / 2 + 20 - (L / 2) * t / (H / 2));
    const double lower = std::min(height() - 20 + 0.0001, L / 2 + 20 + (L / 2) * t / (H / 2));
    painter.setBrush(Qt::black);
    for (double y : {upper, lower}) {
        const QPointF triangle[3] = {QPointF(10, y - 3), QPointF(10, y + 3), QPointF(19, y)};
        painter.drawPolygon(triangle, 3);
    }
}
