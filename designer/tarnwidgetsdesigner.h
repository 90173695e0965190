// SPDX-License-Identifier: MIT
#ifndef TARNWIDGETSDESIGNER_H
#define TARNWIDGETSDESIGNER_H

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QList>

/**
 * The Qt Designer plugin of the library: one collection with every control that can be
 * placed on a form, grouped as buttons, inputs, display and containers.
 */
class TarnWidgetsDesignerCollection : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TarnWidgetsDesignerCollection(QObject* parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};

#endif // TARNWIDGETSDESIGNER_H
