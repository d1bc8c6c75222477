// TTrackBar on QSlider, reporting every scroll step of the user as the change event.
#include "keys.h"
#include "native.h"
#include "native_comctrls.h"
#include "slider_rules.h"
#include "widgetset.h"

#include "platform/comctrls.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <algorithm>

namespace {

class TTrackBarWidget : public QSlider {
public:
    explicit TTrackBarWidget(TTrackBar* trackBar) : QSlider(Qt::Horizontal), FTrackBar(trackBar)
    {
        setRange(0, 10);
        setSingleStep(1);
        setPageStep(2);
        setTickPosition(QSlider::TicksBelow);
        setTickInterval(1);
        // actionTriggered comes before the value is set: it only marks the event for a report.
        connect(this, &QAbstractSlider::actionTriggered, this, [this] { FActed = true; });
    }

    // A move of the user's that does not come through the slider's own input, as from assistive tools: one
    // scroll report, whether or not the position changed.
    void MoveTo(int value)
    {
        setValue(value);
        TWidgetsetAccess<TTrackBar>::Change(FTrackBar);
    }

protected:
    bool event(QEvent* event) override
    {
        if (IsOtherButton(event)) {
            // Only the left button moves the slider.
            event->ignore();
            return false;
        }
        FActed = false;
        const bool handled = QSlider::event(event);
        // What stopping a hidden slider's scrolling does below reports nothing.
        const bool acted = FActed;
        bool report = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            report = FReport.Press(acted, event->isAccepted());
            break;
        case QEvent::MouseMove:
            report = FReport.Move(acted, isSliderDown());
            break;
        case QEvent::MouseButtonRelease:
            report = FReport.Release(acted);
            break;
        case QEvent::Hide:
            // A hidden slider never sees the release of a press it holds: stop scrolling for it now.
            setRepeatAction(SliderNoAction);
            if (isSliderDown())
                setSliderDown(false);
            report = FReport.Hide(acted);
            break;
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            report = FReport.KeyRelease(acted, keys::Of(*key).Key, key->isAutoRepeat());
            break;
        }
        default:
            report = FReport.Other(acted);
            break;
        }
        if (report)
            TWidgetsetAccess<TTrackBar>::Change(FTrackBar);
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Not the toolkit's inverted controls: they turn Left, Right and the wheel around as well.
        switch (SliderKeyStep(keys::Of(*event).Key)) {
        case TSliderStep::LineUp:
            triggerAction(SliderSingleStepSub);
            break;
        case TSliderStep::LineDown:
            triggerAction(SliderSingleStepAdd);
            break;
        case TSliderStep::PageUp:
            triggerAction(SliderPageStepSub);
            break;
        case TSliderStep::PageDown:
            triggerAction(SliderPageStepAdd);
            break;
        case TSliderStep::None:
            QSlider::keyPressEvent(event);
            return;
        }
        event->accept();
    }

private:
    static bool IsOtherButton(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton;
        default:
            return false;
        }
    }

    TTrackBar* FTrackBar;
    bool FActed = false;
    TSliderReport FReport;
};

struct TQtTrackBar : TQtControl, TTrackBarNative {
    explicit TQtTrackBar(TTrackBar* trackBar) : TQtControl(trackBar, new TTrackBarWidget(trackBar)) {}

    TTrackBarWidget* Slider() const { return static_cast<TTrackBarWidget*>(Widget.data()); }

    int GetPosition() const override { return Slider()->value(); }
    void SetPosition(int value) override { Slider()->setValue(value); }
    int GetMin() const override { return Slider()->minimum(); }
    int GetMax() const override { return Slider()->maximum(); }
    void SetRange(int min, int max) override { Slider()->setRange(min, max); }
};

// A slider whose value assistive tools read and set; setting it is the user's move.
class TTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TTrackBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? QString::number(Slider()->value()) : QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Slider()->value(); }
    void setCurrentValue(const QVariant& value) override { Slider()->MoveTo(value.toInt()); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    // Made only for a slider's own widget.
    TTrackBarWidget* Slider() const { return static_cast<TTrackBarWidget*>(widget()); }
};

const TRegisterClass<TTrackBar, TQtTrackBar> TrackBarClass("TTrackBar", {DesignEvent<&TTrackBar::OnChange>("OnChange")},
                                              &accessible::Make<TTrackBarAccessible>);

} // namespace
