// SPDX-License-Identifier: MIT
#ifndef ZRDRAWUIUTILS_H
#define ZRDRAWUIUTILS_H

#include "tarnwidgets_export.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QVector>

class QApplication;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

/**
 * Static helpers with which the controls build fonts, layouts and split lines, and with
 * which an application loads style sheets. Nothing here scales by a ratio: pass values
 * that are already scaled. Never instantiated.
 *
 *     auto* row = ZRDrawUIUtils::createHLayout(panel, 8, 0, 8, 0, 4);
 *     ZRDrawUIUtils::loadStyleSheet(qApp, ":/controls/qss/controls/msgBoxPanelStyle.css");
 */
class TARNWIDGETS_EXPORT ZRDrawUIUtils : public QObject
{
    Q_OBJECT

public:
    /// A copy of `w`'s font (a default font when `w` is null) with the given pixel size and
    /// weight. Nothing is applied.
    ///
    /// An int weight is on Qt 5's scale (0 to 99, 50 normal, 63 demi-bold, 75 bold) with
    /// every Qt, and is converted on Qt 6 (see ZRQtCompat::fontWeight()), so `50` or `75`
    /// give the same font on Qt 5 and Qt 6. A QFont::Weight such as QFont::Bold is Qt's own
    /// and is applied as it is.
    static QFont createFont(QWidget* w, int pixelSize, int weight);
    static QFont createFont(QWidget* w, int pixelSize, QFont::Weight weight);
    /// Like createFont(), and also applies the font to `w` when it is not null.
    static QFont setFont(QWidget* w, int pixelSize, QFont::Weight weight);

    /// A QFrame child of `parent` with a fixed height and the object name "splitLine".
    static QFrame* createHSplitLine(QWidget* parent, int height);
    /// A QFrame child of `parent` with a fixed width and the object name "splitLine".
    static QFrame* createVSplitLine(QWidget* parent, int width);

    /// New layouts, installed on `parent` when it is not null.
    static QHBoxLayout* createHLayout(QWidget* parent, int left, int top, int right, int bottom, int spacing);
    static QVBoxLayout* createVLayout(QWidget* parent, int left, int top, int right, int bottom, int spacing);
    static QGridLayout* createGLayout(QWidget* parent, int left, int top, int right, int bottom, int hSpacing,
                                      int vSpacing);

    /// Sets the UTF-8 file `path` as `w`'s style sheet; a file that does not open leaves
    /// the current sheet in place.
    static void loadStyleSheet(QWidget* w, const QString& path);
    /// The same for the application-wide style sheet.
    static void loadStyleSheet(QApplication* app, const QString& path);
    /// Joins the files that open, in order and without separator, and always sets the
    /// result: the sheet becomes empty when none opens.
    static void loadStyleSheets(QWidget* w, const QVector<QString>& paths);

private:
    explicit ZRDrawUIUtils(QObject* parent);
};

#endif // ZRDRAWUIUTILS_H
