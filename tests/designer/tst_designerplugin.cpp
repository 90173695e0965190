// SPDX-License-Identifier: MIT
// The Qt Designer plugin as Designer uses it: loaded from its file, its collection listed,
// every control described and created through it; and a form naming every control, turned
// into code by uic, builds the same controls.
#include "ui_tarnform.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFile>
#include <QMap>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One row per control drives the list test, the data-driven test and the uic test, so adding a
// control here extends all three. The order of the rows counts too, because listsTheFormControls
// compares whole lists.
struct Expected
{
    const char* name;
    bool container;
};

// The controls a form can hold; the popups, tips, windows and bars are made in code.
const Expected kExpected[] = {
    {"ZRPushButton", false}, {"ZRButton", false}, {"ZRImageButton", false}, {"ZRTextButton", false},
    {"ZRRoundedImageButton", false}, {"ZRCheckBox", false}, {"ZRRadioButton", false},
    {"ZRSwitchButton", false}, {"ZRSlider", false}, {"ZRVolumeBar", false}, {"ZRLineEdit", false},
    {"ZRNormalTextInput", false}, {"ZRComboEdit", false}, {"ZRComboBox", false}, {"ZRText", false},
    {"ZRHoverTipText", false}, {"ZRImage", false}, {"ZRLocalImage", false}, {"ZRRoundImage", false},
    {"ZRLoading", false}, {"ZRTipsLoading", false}, {"ZRCountdownAnimation", false},
    {"ZRCalendarWidget", false}, {"ZRFrame", true}, {"ZRLine", false},
};

// The <widget> class and the geometry's size in a domXml text.
struct DomWidget
{
    QString className;
    // Stays at QSize's invalid -1x-1 when no height was read, which the test's greater-than-zero
    // check rejects.
    QSize size;
};

// Streams through the XML remembering the last opened tag, and assigns each piece of text by that
// tag.
DomWidget parseDomXml(const QString& xml)
{
    DomWidget dom;
    QXmlStreamReader reader(xml);
    QString element;
    // The size is stored when the height arrives, so the width must come first; a height alone
    // gives a width of -1, which the caller rejects.
    int width = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            element = reader.name().toString();
            // Only the first widget element names the control; a nested one leaves the name alone.
            if (element == QLatin1String("widget") && dom.className.isEmpty())
                dom.className = reader.attributes().value(QStringLiteral("class")).toString();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            // The tag name is not reset when an element closes. Without the whitespace test above,
            // the line break after a closed width of 80 would be read as a width of 0.
            if (element == QLatin1String("width"))
                width = reader.text().toInt();
            else if (element == QLatin1String("height"))
                dom.size = QSize(width, reader.text().toInt());
        }
    }
    // Malformed XML also ends the loop. Clearing the class makes the caller's name comparison fail
    // instead of passing on a half-read text.
    if (reader.hasError())
        dom.className.clear();
    return dom;
}

// What the form says of one custom widget.
struct FormCustomWidget
{
    QString extends;
    QString header;
    // Holds for a custom widget whose entry has no container element.
    bool container = false;
};

// <class> -> <extends>, <header>, <container> of the form's custom widgets.
QMap<QString, FormCustomWidget> formCustomWidgets()
{
    QMap<QString, FormCustomWidget> result;
    QFile file(QStringLiteral(TARN_DESIGNER_FORM));
    // An unreadable form gives an empty map, which fails the count comparison in
    // formMadeByUicBuildsEveryControl.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader reader(&file);
    QString element, className;
    FormCustomWidget entry;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            element = reader.name().toString();
            if (element == QLatin1String("customwidget")) {
                // Start afresh for each entry, so that a base class, header or container flag
                // missing from this one is not inherited from the one before.
                className.clear();
                entry = FormCustomWidget();
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("customwidget")) {
            // Stored at the closing tag, when all children have been read, so their order within
            // the entry does not matter.
            result.insert(className, entry);
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            // Class text outside a customwidget element, such as the form's own class name, lands
            // here too; it is dropped when the next entry starts.
            if (element == QLatin1String("class"))
                className = reader.text().toString();
            else if (element == QLatin1String("extends"))
                entry.extends = reader.text().toString();
            else if (element == QLatin1String("header"))
                entry.header = reader.text().toString();
            else if (element == QLatin1String("container"))
                entry.container = reader.text().toInt() == 1;
        }
    }
    return result;
}

} // namespace

class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsTheFormControls();
    void describesAndCreatesEachControl_data();
    void describesAndCreatesEachControl();
    void formMadeByUicBuildsEveryControl();

private:
    QDesignerCustomWidgetInterface* plugin(const QString& name) const;

    QPluginLoader m_loader;
    // Points into the plugin's root object and is not owned here. Qt Test runs initTestCase first
    // and skips the tests if it fails, so they can rely on it being set.
    QDesignerCustomWidgetCollectionInterface* m_collection = nullptr;
};

void tst_DesignerPlugin::initTestCase()
{
    m_loader.setFileName(QStringLiteral(TARN_DESIGNER_PLUGIN));
    // Loads the library if needed. A null result means loading failed, and is checked apart from
    // the cast below so that the loader's own error text is reported.
    QObject* instance = m_loader.instance();
    QVERIFY2(instance, qPrintable(m_loader.errorString()));
    m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    QVERIFY(m_collection);
}

QDesignerCustomWidgetInterface* tst_DesignerPlugin::plugin(const QString& name) const
{
    for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets()) {
        if (w->name() == name)
            return w;
    }
    // Null is an expected answer: the base class walk in formMadeByUicBuildsEveryControl uses it
    // to pass over classes outside the collection.
    return nullptr;
}

void tst_DesignerPlugin::listsTheFormControls()
{
    QStringList listed;
    for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets())
        listed << w->name();
    QStringList expected;
    for (const Expected& e : kExpected)
        expected << QString::fromLatin1(e.name);
    // Comparing the lists catches a missing, extra, repeated or reordered control.
    QCOMPARE(listed, expected);
}

void tst_DesignerPlugin::describesAndCreatesEachControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("container");
    for (const Expected& e : kExpected)
        QTest::newRow(e.name) << QString::fromLatin1(e.name) << e.container;
}

void tst_DesignerPlugin::describesAndCreatesEachControl()
{
    QFETCH(QString, name);
    QFETCH(bool, container);
    QDesignerCustomWidgetInterface* w = plugin(name);
    QVERIFY(w);

    QVERIFY2(w->group().startsWith(QLatin1String("TarnWidgets ")), qPrintable(w->group()));
    QVERIFY(!w->toolTip().isEmpty());
    QCOMPARE(w->includeFile(), name.toLower() + QStringLiteral(".h"));
    QCOMPARE(w->isContainer(), container);
    const QIcon icon = w->icon();
    QVERIFY(!icon.isNull());
    // A QIcon made from a file name is not null even if the file cannot be read, so a pixmap has
    // to be requested as well.
    QVERIFY(!icon.pixmap(22, 22).isNull());

    const DomWidget dom = parseDomXml(w->domXml());
    QCOMPARE(dom.className, name);
    QVERIFY2(dom.size.width() > 0 && dom.size.height() > 0, qPrintable(w->domXml()));

    QWidget form;
    QWidget* created = w->createWidget(&form);
    QVERIFY(created);
    // The meta-object gives the exact class, so a control without its own Q_OBJECT would show its
    // base class's name here.
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), name);
    QCOMPARE(created->parentWidget(), &form);
    // Designer gives a new control its default size; the control must be able to take it.
    const QSize min = created->minimumSize();
    const QSize max = created->maximumSize();
    QVERIFY2(dom.size.width() >= min.width() && dom.size.height() >= min.height() && dom.size.width() <= max.width()
                 && dom.size.height() <= max.height(),
             qPrintable(QStringLiteral("default %1x%2 outside %3x%4..%5x%6")
                            .arg(dom.size.width())
                            .arg(dom.size.height())
                            .arg(min.width())
                            .arg(min.height())
                            .arg(max.width())
                            .arg(max.height())));
}

void tst_DesignerPlugin::formMadeByUicBuildsEveryControl()
{
    // What Designer writes for each control must be what the plugin says.
    const QMap<QString, FormCustomWidget> custom = formCustomWidgets();
    // Equal counts, together with the lookup of each name below, mean that the form declares
    // exactly the expected controls.
    QCOMPARE(custom.size(), int(std::size(kExpected)));
    for (const Expected& e : kExpected) {
        const QString name = QString::fromLatin1(e.name);
        QDesignerCustomWidgetInterface* w = plugin(name);
        QVERIFY(w);
        QVERIFY2(custom.contains(name), e.name);
        const FormCustomWidget entry = custom.value(name);
        QCOMPARE(entry.header, w->includeFile());
        QCOMPARE(entry.container, w->isContainer());
        // Designer records the nearest base class it knows: a Qt widget or a control of the
        // collection.
        QWidget parent;
        QString known;
        // The walk starts above the control itself, which plugin() would otherwise find at once,
        // and stops at the first match. An unlisted helper class between a control and QWidget is
        // passed over, giving QWidget.
        for (const QMetaObject* m = w->createWidget(&parent)->metaObject()->superClass(); m && known.isEmpty();
             m = m->superClass()) {
            const QString base = QString::fromLatin1(m->className());
            if (base.startsWith(QLatin1Char('Q')) || plugin(base))
                known = base;
        }
        QCOMPARE(entry.extends, known);
    }

    QWidget host;
    Ui::TarnForm ui;
    ui.setupUi(&host);
    for (const Expected& e : kExpected) {
        // Swaps the two-letter prefix for its lower-case form: ZRCheckBox is looked up as
        // zrCheckBox.
        const QString objectName = QStringLiteral("zr") + QString::fromLatin1(e.name).mid(2);
        QWidget* child = host.findChild<QWidget*>(objectName);
        QVERIFY2(child, qPrintable(objectName));
        QCOMPARE(child->metaObject()->className(), e.name);
        // Each control must sit directly on the form; one nested in the ZRFrame would fail.
        QCOMPARE(child->parentWidget(), &host);
    }
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
