// SPDX-License-Identifier: MIT
// Forms with the library's controls, as Designer makes them and as programs build them: a form
// setting every designable property of every control gives the same values through uic's code
// and through QUiLoader, before and after it is shown; a control dropped on a new form shows
// something readable; the widget box icons are not blank.
#include "tarntest.h"
#include "ui_everyproperty.h"

#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrcheckbox.h>
#include <zrimagebutton.h>
#include <zrtextbutton.h>

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Of QWidget's own properties, those a form commonly sets and a control could handle in a
// setter of its own; the rest (geometry, window, palette, font, cursor, locale, size limits)
// are plain QWidget code on every control.
const char* const kWidgetProperties[] = {
    "enabled",       "mouseTracking", "focusPolicy",    "contextMenuPolicy",     "toolTip",
    "statusTip",     "whatsThis",     "accessibleName", "accessibleDescription", "layoutDirection",
    "autoFillBackground",
};

// Properties left out everywhere: the name the form gives, a style sheet that would replace the
// control's own, and an input mask that would rewrite the text set next to it.
const char* const kSkipped[] = {"objectName", "styleSheet", "inputMask"};

QString formObjectName(const QString& className)
{
    return QStringLiteral("zr") + className.mid(2);
}

bool listed(const char* name, const char* const* begin, const char* const* end)
{
    for (const char* const* it = begin; it != end; ++it) {
        if (qstrcmp(*it, name) == 0)
            return true;
    }
    return false;
}

// The value a form writes for a property: a value other than the fresh control's, of a kind
// the .ui format and uic both carry. Empty when the property's type is not one of them.
struct FormValue
{
    QString element; // bool, number, double, string, size, enum
    QString text;
};

FormValue formValue(const QMetaProperty& p, const QVariant& current)
{
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        if (e.isFlag() || e.keyCount() < 2)
            return {};
        int index = 0;
        for (int i = 0; i < e.keyCount(); ++i) {
            if (e.value(i) == current.toInt())
                index = i;
        }
        // The next key, passing over one Qt 5 still lists but deprecated (Qt 6 dropped it), so
        // that both write the same form.
        int next = (index + 1) % e.keyCount();
        if (qstrcmp(e.key(next), "AdjustToMinimumContentsLength") == 0)
            next = (next + 1) % e.keyCount();
        return {QStringLiteral("enum"),
                QStringLiteral("%1::%2").arg(QLatin1String(e.scope()), QLatin1String(e.key(next)))};
    }
    switch (current.userType()) {
    case QMetaType::Bool:
        // A check box stays checkable, so that the form can check it.
        if (qstrcmp(p.name(), "checkable") == 0)
            return {QStringLiteral("bool"), QStringLiteral("true")};
        return {QStringLiteral("bool"), current.toBool() ? QStringLiteral("false") : QStringLiteral("true")};
    case QMetaType::Int: {
        const int v = current.toInt();
        return {QStringLiteral("number"), QString::number(v == std::numeric_limits<int>::max() ? v - 1 : v + 1)};
    }
    case QMetaType::Double:
        return {QStringLiteral("double"), QString::number(current.toDouble() + 0.25)};
    case QMetaType::QString:
        return {QStringLiteral("string"), QStringLiteral("form %1").arg(QLatin1String(p.name()))};
    case QMetaType::QSize: {
        const QSize s = current.toSize() + QSize(3, 3);
        return {QStringLiteral("size"), QStringLiteral("%1x%2").arg(s.width()).arg(s.height())};
    }
    default:
        if (current.userType() == qMetaTypeId<QKeySequence>())
            return {QStringLiteral("string"), QStringLiteral("Ctrl+Shift+F")};
        return {};
    }
}

struct FormProperty
{
    QString name;
    FormValue value;
};

struct FormWidget
{
    QString className;
    QList<FormProperty> properties;
};

// Every designable, writable property of each control that a form can carry.
QList<FormWidget> everyProperty(QDesignerCustomWidgetCollectionInterface* collection)
{
    QList<FormWidget> widgets;
    for (QDesignerCustomWidgetInterface* plugin : collection->customWidgets()) {
        QWidget parent;
        QWidget* w = plugin->createWidget(&parent);
        const QMetaObject* mo = w->metaObject();
        const int widgetEnd = QWidget::staticMetaObject.propertyCount();
        FormWidget entry{plugin->name(), {}};
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (!p.isWritable() || !p.isDesignable() || listed(p.name(), std::begin(kSkipped), std::end(kSkipped)))
                continue;
            // A property redeclared by a subclass is the subclass's one.
            if (mo->indexOfProperty(p.name()) != i)
                continue;
            if (i < widgetEnd && !listed(p.name(), std::begin(kWidgetProperties), std::end(kWidgetProperties)))
                continue;
            const FormValue value = formValue(p, p.read(w));
            if (!value.element.isEmpty())
                entry.properties.append({QString::fromLatin1(p.name()), value});
        }
        widgets.append(entry);
    }
    return widgets;
}

QByteArray formXml(const QList<FormWidget>& widgets)
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(1);
    out.writeStartDocument();
    out.writeComment(QStringLiteral(" SPDX-License-Identifier: MIT "));
    out.writeComment(QStringLiteral(" Written by tst_designerforms (TARN_WRITE_FORM=1): every designable property of "
                                    "every control, each set to a value other than its default. "));
    out.writeStartElement(QStringLiteral("ui"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
    out.writeTextElement(QStringLiteral("class"), QStringLiteral("EveryProperty"));
    out.writeStartElement(QStringLiteral("widget"));
    out.writeAttribute(QStringLiteral("class"), QStringLiteral("QWidget"));
    out.writeAttribute(QStringLiteral("name"), QStringLiteral("EveryProperty"));
    for (const FormWidget& w : widgets) {
        // Each control in a box of its own, so that auto-exclusive buttons leave one another be.
        out.writeStartElement(QStringLiteral("widget"));
        out.writeAttribute(QStringLiteral("class"), QStringLiteral("QWidget"));
        out.writeAttribute(QStringLiteral("name"), QStringLiteral("box_") + formObjectName(w.className));
        out.writeStartElement(QStringLiteral("widget"));
        out.writeAttribute(QStringLiteral("class"), w.className);
        out.writeAttribute(QStringLiteral("name"), formObjectName(w.className));
        for (const FormProperty& p : w.properties) {
            out.writeStartElement(QStringLiteral("property"));
            out.writeAttribute(QStringLiteral("name"), p.name);
            if (p.value.element == QLatin1String("size")) {
                const QStringList wh = p.value.text.split(QLatin1Char('x'));
                out.writeStartElement(QStringLiteral("size"));
                out.writeTextElement(QStringLiteral("width"), wh.at(0));
                out.writeTextElement(QStringLiteral("height"), wh.at(1));
                out.writeEndElement();
            } else {
                out.writeStartElement(p.value.element);
                if (p.value.element == QLatin1String("string"))
                    out.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
                out.writeCharacters(p.value.text);
                out.writeEndElement();
            }
            out.writeEndElement();
        }
        out.writeEndElement();
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeStartElement(QStringLiteral("customwidgets"));
    for (const FormWidget& w : widgets) {
        out.writeStartElement(QStringLiteral("customwidget"));
        out.writeTextElement(QStringLiteral("class"), w.className);
        out.writeTextElement(QStringLiteral("extends"), QStringLiteral("QWidget"));
        out.writeTextElement(QStringLiteral("header"), w.className.toLower() + QStringLiteral(".h"));
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

// What reading the property should give after the form wrote `value`.
QVariant expectedValue(const QMetaProperty& p, const FormValue& value)
{
    if (p.isEnumType())
        return p.enumerator().keyToValue(value.text.section(QStringLiteral("::"), -1).toLatin1().constData());
    if (value.element == QLatin1String("bool"))
        return value.text == QLatin1String("true");
    if (value.element == QLatin1String("number"))
        return value.text.toInt();
    if (value.element == QLatin1String("double"))
        return value.text.toDouble();
    if (value.element == QLatin1String("size")) {
        const QStringList wh = value.text.split(QLatin1Char('x'));
        return QSize(wh.at(0).toInt(), wh.at(1).toInt());
    }
    if (p.userType() == qMetaTypeId<QKeySequence>())
        return QKeySequence(value.text);
    return value.text;
}

QVariant comparable(const QMetaProperty& p, const QVariant& v)
{
    return p.isEnumType() ? QVariant(v.toInt()) : v;
}

QString describe(const QVariant& v)
{
    if (v.userType() == QMetaType::QSize)
        return QStringLiteral("%1x%2").arg(v.toSize().width()).arg(v.toSize().height());
    if (v.userType() == qMetaTypeId<QKeySequence>())
        return v.value<QKeySequence>().toString();
    return v.toString();
}

// Relative luminance contrast of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The strongest contrast between two pixels of `image`: its lightest against its darkest.
double strongestContrast(const QImage& image)
{
    QColor lightest = image.pixelColor(0, 0), darkest = lightest;
    const auto lum = [](const QColor& c) { return contrast(c, Qt::black); };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (lum(c) > lum(lightest))
                lightest = c;
            if (lum(c) < lum(darkest))
                darkest = c;
        }
    }
    return contrast(lightest, darkest);
}

// What the form's values cannot do, by the nature of the control, the same through uic and
// QUiLoader: these are compared between the two but not with the form's value.
struct FormException
{
    const char* className;
    const char* property;
    const char* why;
};
const FormException kFormExceptions[] = {
    {"ZRComboBox", "currentIndex", "a combo box without items has no index to take"},
    {"ZRComboBox", "currentText", "a combo box without items has no text to take"},
    {"ZRImageButton", "autoFillBackground", "styled by its own style sheet: Qt's style-sheet style decides on polish"},
    {"ZRRadioButton", "autoFillBackground", "styled by its own style sheet: Qt's style-sheet style decides on polish"},
    {"ZRComboEdit", "autoFillBackground", "styled by its own style sheet: Qt's style-sheet style decides on polish"},
};

bool excepted(const QString& className, const QString& property)
{
    for (const FormException& e : kFormExceptions) {
        if (className == QLatin1String(e.className) && property == QLatin1String(e.property))
            return true;
    }
    return false;
}

} // namespace

class TestDesignerForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formCoversEveryDesignableProperty();
    void uicAndLoaderAgree();
    void newControlsAreVisible_data();
    void newControlsAreVisible();
    void iconsAreNotBlank_data();
    void iconsAreNotBlank();
    void calendarFromFormShowsMonth();

private:
    QDesignerCustomWidgetInterface* plugin(const QString& name) const;
    // A control as Designer makes a new one: created by the plugin, then given the
    // properties of the plugin's domXml through QUiLoader's own property code.
    std::unique_ptr<QWidget> newFromDomXml(const QString& name, QWidget* host);

    QPluginLoader m_loader;
    QDesignerCustomWidgetCollectionInterface* m_collection = nullptr;
};

void TestDesignerForms::initTestCase()
{
    m_loader.setFileName(QStringLiteral(TARN_DESIGNER_PLUGIN));
    m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_loader.instance());
    QVERIFY2(m_collection, qPrintable(m_loader.errorString()));
}

QDesignerCustomWidgetInterface* TestDesignerForms::plugin(const QString& name) const
{
    for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets()) {
        if (w->name() == name)
            return w;
    }
    return nullptr;
}

void TestDesignerForms::formCoversEveryDesignableProperty()
{
    // The form compiled into this test must be the one the controls call for now: a new
    // designable property (or one made designable) must be in it, and so pass through uic.
    const QByteArray generated = formXml(everyProperty(m_collection));
    QFile file(QStringLiteral(TARN_EVERY_PROPERTY_FORM));
    if (qEnvironmentVariableIsSet("TARN_WRITE_FORM")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(generated);
        file.close();
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY2(stored == generated,
             "tests/designer/everyproperty.ui is not the form the controls call for: run tst_designerforms with "
             "TARN_WRITE_FORM=1, rebuild and look at the difference");
}

void TestDesignerForms::uicAndLoaderAgree()
{
    QWidget fromUic;
    Ui::EveryProperty ui;
    ui.setupUi(&fromUic);

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(QStringLiteral(TARN_DESIGNER_PLUGIN)).absolutePath());
    QFile file(QStringLiteral(TARN_EVERY_PROPERTY_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> fromLoader(loader.load(&file));
    QVERIFY2(fromLoader, qPrintable(loader.errorString()));

    const QList<FormWidget> form = everyProperty(m_collection);
    QStringList differences;
    const auto compareAll = [&](const char* when) {
        for (const FormWidget& w : form) {
            QWidget* a = fromUic.findChild<QWidget*>(formObjectName(w.className));
            QWidget* b = fromLoader->findChild<QWidget*>(formObjectName(w.className));
            if (!a || !b) {
                differences << QStringLiteral("%1: missing").arg(w.className);
                continue;
            }
            if (QString::fromLatin1(b->metaObject()->className()) != w.className)
                differences << QStringLiteral("%1: QUiLoader made a %2").arg(w.className, b->metaObject()->className());
            for (const FormProperty& p : w.properties) {
                const QMetaProperty mp = a->metaObject()->property(a->metaObject()->indexOfProperty(qPrintable(p.name)));
                const QVariant va = comparable(mp, a->property(qPrintable(p.name)));
                const QVariant vb = comparable(mp, b->property(qPrintable(p.name)));
                const QVariant expected = comparable(mp, expectedValue(mp, p.value));
                if (va != vb || (va != expected && !excepted(w.className, p.name)))
                    differences << QStringLiteral("%1.%2 %3: uic %4, QUiLoader %5, form %6")
                                       .arg(w.className, p.name, QLatin1String(when), describe(va), describe(vb),
                                            describe(expected));
            }
        }
    };
    compareAll("before show");
    fromUic.resize(800, 1200);
    fromLoader->resize(800, 1200);
    fromUic.show();
    fromLoader->show();
    QVERIFY(QTest::qWaitForWindowExposed(&fromUic));
    QVERIFY(QTest::qWaitForWindowExposed(fromLoader.get()));
    compareAll("after show");
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

std::unique_ptr<QWidget> TestDesignerForms::newFromDomXml(const QString& name, QWidget* host)
{
    QDesignerCustomWidgetInterface* w = plugin(name);
    if (!w)
        return nullptr;
    QByteArray xml = w->domXml().toUtf8();
    // The domXml names the control alone; QUiLoader builds it as a form of its own.
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(QStringLiteral(TARN_DESIGNER_PLUGIN)).absolutePath());
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> made(loader.load(&buffer, host));
    return made;
}

void TestDesignerForms::newControlsAreVisible_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum"); // strongest contrast within the control on the form
    // Buttons and labels carry text: at least 4.5:1. The others draw shapes: 3:1.
    QTest::newRow("ZRPushButton") << "ZRPushButton" << 4.5;
    QTest::newRow("ZRImageButton") << "ZRImageButton" << 3.0;
    QTest::newRow("ZRTextButton") << "ZRTextButton" << 4.5;
    QTest::newRow("ZRCheckBox") << "ZRCheckBox" << 4.5;
    QTest::newRow("ZRRadioButton") << "ZRRadioButton" << 4.5;
    QTest::newRow("ZRText") << "ZRText" << 4.5;
    QTest::newRow("ZRHoverTipText") << "ZRHoverTipText" << 4.5;
    QTest::newRow("ZRCalendarWidget") << "ZRCalendarWidget" << 4.5;
}

void TestDesignerForms::newControlsAreVisible()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QWidget form; // a new form: default palette
    form.resize(400, 500);
    std::unique_ptr<QWidget> made = newFromDomXml(name, &form);
    QVERIFY(made);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QColor background = form.palette().color(QPalette::Window);
    const QImage shot = TarnTest::render(made.get(), background);
    const double best = strongestContrast(shot);
    QVERIFY2(best >= minimum, qPrintable(QStringLiteral("%1: strongest contrast %2:1").arg(name).arg(best, 0, 'f', 2)));
}

void TestDesignerForms::iconsAreNotBlank_data()
{
    QTest::addColumn<QString>("name");
    for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets())
        QTest::newRow(qPrintable(w->name())) << w->name();
}

void TestDesignerForms::iconsAreNotBlank()
{
    // Drawn at the widget box's size on its background, an icon must mark a fair share of its
    // pixels clearly (more than 6 %, each at least 3:1 against the background; a blank one marks next to none).
    QFETCH(QString, name);
    QDesignerCustomWidgetInterface* w = plugin(name);
    QVERIFY(w);
    const QColor background = QApplication::palette().color(QPalette::Window);
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        w->icon().paint(&painter, image.rect());
    }
    int marked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            marked += contrast(image.pixelColor(x, y), background) >= 3.0 ? 1 : 0;
    }
    QVERIFY2(marked * 100 > 6 * image.width() * image.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels marked").arg(marked).arg(image.width() * image.height())));
}

void TestDesignerForms::calendarFromFormShowsMonth()
{
    QWidget fromUic;
    Ui::EveryProperty ui;
    ui.setupUi(&fromUic);
    auto* calendar = fromUic.findChild<ZRCalendarWidget*>(QStringLiteral("zrCalendarWidget"));
    QVERIFY(calendar);
    QSignalSpy selected(calendar, &ZRCalendarWidget::dateSelected);
    fromUic.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fromUic));
    auto* month = calendar->naviBar()->findChild<QLabel*>();
    QVERIFY(month);
    QVERIFY2(!month->text().isEmpty(), "the navigation bar shows no month");
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QCOMPARE(selected.count(), 1);

    // Shown again, it keeps what the user or the application chose.
    calendar->setSelectedDate(QDate(2024, 3, 15));
    const QString march = month->text();
    fromUic.hide();
    fromUic.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fromUic));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 15));
    QCOMPARE(month->text(), march);
}

TARN_TEST_MAIN(TestDesignerForms)
#include "tst_designerforms.moc"
