// SPDX-License-Identifier: MIT
#ifndef ZRRADIOBUTTON_H
#define ZRRADIOBUTTON_H

#include "tarnwidgets_export.h"

#include <QRadioButton>

/**
 * A QRadioButton that shows its `name` as its text, elided at the right to fit its width,
 * and carries an `id` for the host's use. Indicator size and spacing follow the ratio; the
 * indicator's look comes from the host's style sheet (selector `.zrRatioButton`).
 *
 *     auto* option = new ZRRadioButton(ratio, parent);
 *     option->setName(course.title);
 *     option->setId(course.id);
 */
class TARNWIDGETS_EXPORT ZRRadioButton : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    // The shown text is the elided name and is rewritten on every show and resize; forms set
    // the name instead.
    Q_PROPERTY(QString text READ text WRITE setText DESIGNABLE false)

public:
    explicit ZRRadioButton(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRRadioButton(QWidget* parent);

    double ratio() const;
    /// Values within Qt's fuzzy comparison of the stored one count as unchanged.
    void setRatio(double ratio);

    const QString& name() const;
    /// The shown text follows the name at the next resize or show.
    void setName(const QString& name);

    const QString& id() const;
    void setId(const QString& id);

Q_SIGNALS:
    void ratioChanged();
    void nameChanged();
    void idChanged();

protected Q_SLOTS:
    void handleRatioChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showElidedName();

    QString m_name;
    QString m_id;
    double m_ratio = 1.0;
};

#endif // ZRRADIOBUTTON_H
