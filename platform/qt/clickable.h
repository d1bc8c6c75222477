// The click rule shared by pictures and panels.
#pragma once

#include "native.h"

#include <QMouseEvent>

template <class TBase>
void TClickable<TBase>::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    FArmed = true;
    event->accept();
}

template <class TBase>
void TClickable<TBase>::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default turns the second press into a press; it must not arm another click.
    FArmed = false;
    if (event->button() != Qt::LeftButton)
        event->ignore();
    else
        event->accept();
}

template <class TBase>
void TClickable<TBase>::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool click = FArmed && this->rect().contains(event->position().toPoint());
    FArmed = false;
    event->accept();
    if (click)
        Clicked();
}
