/*
 * Remembers whether updates were on, so with nested guards only the outermost switches them on
 * again.
 */
#include "updatesguard.h"

#include <QWidget>

UpdatesGuard::UpdatesGuard(QWidget *widget) : m_widget(widget), m_wasEnabled(widget && widget->updatesEnabled())
{
    if (m_widget)
        m_widget->setUpdatesEnabled(false);
}

UpdatesGuard::~UpdatesGuard()
{
    if (m_widget && m_wasEnabled)
        m_widget->setUpdatesEnabled(true);
}
