// The four cut-time fields of edit mode and the confirmation of the range.

#include "formcontrol.h"

#include "formcontrol_form.h"
#include "sliderstyle.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QTime>

// Turns the typed start and end of a cut, mm:ss each, into the two markers of the edit slider,
// whose values count units of 10 ms. A change enters through onFieldChanged; its handler first
// lets timeTextAdj complete and order the four fields, then settles its own field, sets its marker
// and may pass the focus to the partner field. Four flags (shortClip, focusJumped, entryCorrected,
// minuteReset) carry over from one entry to the next. At confirmation checkEditCondition adjusts
// the fields once more before it accepts or refuses the range, and the closing functions bring
// playback back to the range's start.
Q_LOGGING_CATEGORY(lcControls, "zentrok.controls")

// While a procedure writes the fields, their change handlers do not run.
class FormControl::FieldGuard
{
public:
    explicit FieldGuard(FormControl *bar) : bar(bar) { bar->suspendFieldHandling(); }
    ~FieldGuard() { bar->resumeFieldHandling(); }
    // A copy would lower the count a second time in its destructor and let handlers run too early.
    FieldGuard(const FieldGuard &) = delete;
    FieldGuard &operator=(const FieldGuard &) = delete;

private:
    FormControl *bar;
};

void FormControl::suspendFieldHandling()
{
    // A count, not a flag, so that an inner guard that ends does not switch the handlers back on
    // under an outer one.
    ++fieldHandlingSuspended;
}

void FormControl::resumeFieldHandling()
{
    --fieldHandlingSuspended;
}

// Empty or unreadable text counts as 0, so "" and "00" give the same value. Code that must tell
// them apart looks at the length of the text.
int FormControl::fieldValue(const QLineEdit *field) const
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok ? value : 0;
}

void FormControl::writeTwoDigits(QLineEdit *field, int value)
{
    // Callers may pass "one less than zero": EM - 1 with EM = 0 becomes "00" here instead of a
    // negative text. Otherwise 7 becomes "07".
    if (value < 0)
        field->setText(QStringLiteral("00"));
    else
        field->setText(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
}

// Writes no leading zero: 7 stays "7", which counts as a one-digit field and is padded and checked
// by the completion steps of timeTextAdj.
void FormControl::writePlain(QLineEdit *field, int value)
{
    if (value < 0)
        field->setText(QStringLiteral("00"));
    else
        field->setText(QString::number(value));
}

// Clip length "mm:ss" from the length label; an empty label reads as 00:00.
void FormControl::readLength(int &LM, int &LS) const
{
    const QString text = ui->label_righttime->text();
    const int colon = text.indexOf(QLatin1Char(':'));
    auto number = [](const QString &part) {
        bool ok = false;
        const int v = part.toInt(&ok, 10);
        return ok ? v : 0;
    };
    if (colon < 0) {
        LM = number(text);
        LS = 0;
    } else {
        LM = number(text.left(colon));
        LS = number(text.mid(colon + 1));
    }
}

bool FormControl::startComplete() const
{
    // Two characters in both fields mean that the pair has been typed to its end. A start such as
    // "01" and "3" is still under way, because the 3 may become 30.
    return ui->min_start_lineEdit->text().size() == 2 && ui->sec_start_lineEdit->text().size() == 2;
}

bool FormControl::endComplete() const
{
    return ui->min_end_lineEdit->text().size() == 2 && ui->sec_end_lineEdit->text().size() == 2;
}

void FormControl::setStartMarker()
{
    // 01:30 gives 90 seconds and the marker value 9000.
    const int seconds = fieldValue(ui->min_start_lineEdit) * 60 + fieldValue(ui->sec_start_lineEdit);
    ui->editSlider->setLowerValue(seconds * 100);
}

void FormControl::setEndMarker()
{
    const int seconds = fieldValue(ui->min_end_lineEdit) * 60 + fieldValue(ui->sec_end_lineEdit);
    ui->editSlider->setUpperValue(seconds * 100);
}

// ---------------------------------------------------------------- completion of one-digit fields

void FormControl::completeStartMinutes(int LM, int LS)
{
    QLineEdit *sm = ui->min_start_lineEdit;
    QLineEdit *ss = ui->sec_start_lineEdit;
    // The values are read once, before any write, so the branches below compare what was typed and
    // not what they have just written.
    const int SM = fieldValue(sm), SS = fieldValue(ss);
    const int EM = fieldValue(ui->min_end_lineEdit), ES = fieldValue(ui->sec_end_lineEdit);
    qCDebug(lcControls).noquote() << "AA " + QString::number(LM);
    if (SM < LM) {
        // The start must stay before the end. With the end at 03:10, a start of "5" and 05 becomes
        // 03:05, since 05 lies before 10 in the end's own minute; with seconds 20 it has to go one
        // minute lower, to 02:20.
        if (SM < EM)
            writeTwoDigits(sm, SM);
        else if (SS < ES)
            writeTwoDigits(sm, EM);
        else
            writeTwoDigits(sm, EM - 1);
        return;
    }
    // The typed minute is at or past the clip's last one, so the end's minute or the clip's,
    // whichever is smaller, takes its place. The seconds then decide whether the start fits in
    // that minute. For a clip of 05:30 with the end fields at 05:50, a start of "7" and 40 becomes
    // 05:29.
    const int A = qMin(EM, LM);
    if (A < 1) {
        sm->setText(QStringLiteral("00"));
    } else if (SS < ES && SS < LS) {
        writeTwoDigits(sm, A);
    } else if (SS < ES && LS > 0) {
        writeTwoDigits(sm, A);
        // May leave a single digit: LS = 5 writes "4". An unfocused seconds field is padded by the
        // next step of timeTextAdj.
        writePlain(ss, LS - 1);
    } else if (SS < ES) {
        writeTwoDigits(sm, A - 1);
        ss->setText(QStringLiteral("59"));
    } else {
        writeTwoDigits(sm, A - 1);
    }
}

void FormControl::completeStartSeconds(int LM)
{
    QLineEdit *sm = ui->min_start_lineEdit;
    QLineEdit *ss = ui->sec_start_lineEdit;
    const int SM = fieldValue(sm), SS = fieldValue(ss);
    const int EM = fieldValue(ui->min_end_lineEdit), ES = fieldValue(ui->sec_end_lineEdit);
    qCDebug(lcControls).noquote() << "BB  " + ss->text() + "    " + ui->sec_end_lineEdit->text();
    auto startAtZero = [&] {
        sm->setText(QStringLiteral("00"));
        ss->setText(QStringLiteral("00"));
    };
    // From the second branch on, the start's seconds are not below the end's.
    if (SS < ES) {
        writeTwoDigits(ss, SS);
    } else if (SM == EM && ES > 0) {
        writeTwoDigits(ss, SS - 1);
    } else if (SM == EM && SM == 0) {
        startAtZero();
    } else if (SM == EM) {
        // The end stands on a full minute, so nothing in that minute lies before it: with the end
        // at 03:00, a start of 03 and "5" becomes 02:59.
        writeTwoDigits(sm, SM - 1);
        ss->setText(QStringLiteral("59"));
    } else if (ES > 1) {
        writeTwoDigits(ss, ES - 1);
    } else if (EM >= 2 && EM <= LM) {
        writeTwoDigits(sm, EM - 1);
        ss->setText(QStringLiteral("59"));
    } else {
        startAtZero();
    }
}

void FormControl::completeEndMinutes(int LM, int LS)
{
    QLineEdit *em = ui->min_end_lineEdit;
    QLineEdit *es = ui->sec_end_lineEdit;
    const int SM = fieldValue(ui->min_start_lineEdit), SS = fieldValue(ui->sec_start_lineEdit);
    const int EM = fieldValue(em), ES = fieldValue(es);
    qCDebug(lcControls).noquote() << "CC1";
    // Rows that end here make sure the end is not 00:00.
    auto notZero = [&] {
        if (fieldValue(em) == 0 && fieldValue(es) == 0)
            es->setText(QStringLiteral("01"));
    };
    // A start before the clip's last minute leaves room to move the end's minute up. With the
    // start at 04:30, an end of "2" and 40 becomes 04:40, while "2" and 10 needs the next minute,
    // 05:10.
    if (SM < LM) {
        if (SM < EM && EM < LM) {
            writeTwoDigits(em, EM);
        } else if (SM < EM) {
            writeTwoDigits(em, LM);
            // In the last minute the seconds may not pass the clip's own: for a clip of 05:30, an
            // end of "8" and 45 becomes 05:30.
            if (ES > LS)
                writeTwoDigits(es, LS);
        } else if (SS < ES || es->text().size() != 2) {
            writeTwoDigits(em, SM);
            notZero();
        } else if (SS == 59) {
            writeTwoDigits(em, SM + 1);
            es->setText(QStringLiteral("00"));
            notZero();
        } else {
            writeTwoDigits(em, SM + 1);
            notZero();
        }
        return;
    }
    if (EM >= LM && ES >= LS) {
        writeTwoDigits(em, LM);
        writeTwoDigits(es, LS);
    } else {
        writeTwoDigits(em, LM);
    }
}

void FormControl::completeEndSeconds(int LM, int LS)
{
    QLineEdit *em = ui->min_end_lineEdit;
    QLineEdit *es = ui->sec_end_lineEdit;
    const int SM = fieldValue(ui->min_start_lineEdit), SS = fieldValue(ui->sec_start_lineEdit);
    const int EM = fieldValue(em), ES = fieldValue(es);
    qCDebug(lcControls).noquote() << "DD " + es->text();
    if (ES < SS) {
        if (ES >= LS && EM >= LM) {
            writeTwoDigits(es, LS);
        } else if (SS == 59 && SM < LM) {
            writeTwoDigits(em, SM + 1);
            es->setText(QStringLiteral("00"));
        } else if (SS == 59) {
            writeTwoDigits(em, LM);
            es->setText(QStringLiteral("00"));
        } else {
            writeTwoDigits(es, SS + 1);
        }
    } else if (EM >= LM && ES > LS && em->text().size() == 2) {
        writeTwoDigits(es, LS);
    } else if (SM == EM && SS == ES) {
        // This field held one digit, so ES is at most 9 and the sum at most 10; no carry into the
        // minutes is needed. With the start at 02:07, an end of 02 and "7" becomes 02:08.
        writeTwoDigits(es, ES + 1);
        setEndMarker();
    } else {
        writeTwoDigits(es, ES);
    }
}

// ---------------------------------------------------------------- all four fields complete

void FormControl::resolveEqualOrCrossed(int LM, int LS)
{
    QLineEdit *sm = ui->min_start_lineEdit;
    QLineEdit *ss = ui->sec_start_lineEdit;
    QLineEdit *em = ui->min_end_lineEdit;
    QLineEdit *es = ui->sec_end_lineEdit;
    const int SM = fieldValue(sm), SS = fieldValue(ss), EM = fieldValue(em), ES = fieldValue(es);
    const int S = SM * 60 + SS, E = EM * 60 + ES;
    // The focus shows which time the user is working on. When the times are equal and neither pair
    // has it, both are left as they are, so callers must not take a range longer than zero for
    // granted.
    const bool focusStart = sm->hasFocus() || ss->hasFocus();
    const bool focusEnd = em->hasFocus() || es->hasFocus();

    if (S == E) {
        // An edited start steps back one second: 03:00 becomes 02:59, and 03:10 becomes 03:09. A
        // start at 00:00 cannot step back, so the end's seconds become 01 instead.
        if (focusStart && SS == 0 && SM > 0) {
            writeTwoDigits(sm, SM - 1);
            ss->setText(QStringLiteral("59"));
        } else if (focusStart && SS > 0) {
            writeTwoDigits(ss, SS - 1);
        } else if (focusStart) {
            es->setText(QStringLiteral("01"));
        } else if (focusEnd && EM < LM && ES == 59) {
            writeTwoDigits(em, EM + 1);
            es->setText(QStringLiteral("00"));
        } else if (focusEnd && EM < LM) {
            writeTwoDigits(es, ES + 1);
        }
        return;
    }
    if (EM > LM) {
        if (ES <= LS) {
            writeTwoDigits(em, LM);
        } else if (es->hasFocus() && EM == SM + 1 && SS != ES && SS < 59) {
            writeTwoDigits(em, LM - 1);
        } else if (es->hasFocus()) {
            writeTwoDigits(em, LM);
            writeTwoDigits(es, LS);
        }
        return;
    }
    if (EM == LM) {
        if (ES > LS)
            writeTwoDigits(es, LS);
        return;
    }
    if (S < E)
        return;

    // The start lies after the end, inside the clip: the focus decides which gives way.
    if (sm->hasFocus() || em->hasFocus()) {
        // The start gives way even when the end's minute is the field being edited. With the start
        // at 04:20, an end of 02:30 brings it to 02:20 and an end of 02:10 to 01:20.
        writeTwoDigits(sm, SS < ES ? EM : EM - 1);
    } else if (ss->hasFocus()) {
        if (SS < ES) {
            writeTwoDigits(sm, EM);
        } else if (ES == 0) {
            writeTwoDigits(sm, SM - 1);
            ss->setText(QStringLiteral("59"));
        } else {
            writeTwoDigits(ss, ES - 1);
        }
    } else if (es->hasFocus()) {
        if (SS < ES) {
            // nothing
        } else if (SS == 59) {
            ss->setText(QStringLiteral("58"));
        } else {
            writeTwoDigits(es, SS + 1);
        }
    }
}

void FormControl::timeTextAdj(bool isBtn)
{
    // Held for the whole run: the helpers called from here write fields without a guard of their
    // own and rely on this one.
    FieldGuard guard(this);
    QLineEdit *sm = ui->min_start_lineEdit;
    QLineEdit *ss = ui->sec_start_lineEdit;
    QLineEdit *em = ui->min_end_lineEdit;
    QLineEdit *es = ui->sec_end_lineEdit;
    int LM = 0, LS = 0;
    readLength(LM, LS);

    // Cut before the comparisons below, which take seconds to be 0 to 59.
    if (fieldValue(ss) > 59)
        ss->setText(QStringLiteral("59"));
    if (fieldValue(es) > 59)
        es->setText(QStringLiteral("59"));

    // An empty field takes its outermost value: 00:00 for the start, the clip's length for the
    // end. This includes the field that has the focus.
    if (sm->text().isEmpty())
        sm->setText(QStringLiteral("00"));
    if (ss->text().isEmpty())
        ss->setText(QStringLiteral("00"));
    if (em->text().isEmpty())
        writePlain(em, LM);
    if (es->text().isEmpty())
        writePlain(es, LS);

    // A single digit in the focused field is left alone while typing, since a second may follow.
    // With isBtn set the entry is over, so that field is completed too.
    auto toComplete = [isBtn](const QLineEdit *field) {
        return field->text().size() == 1 && (!field->hasFocus() || isBtn);
    };
    // The start goes first and minutes before seconds, because each later step compares with the
    // values the earlier ones have settled.
    if (toComplete(sm)) {
        completeStartMinutes(LM, LS);
        if (startComplete())
            setStartMarker();
    }
    if (toComplete(ss)) {
        completeStartSeconds(LM);
        if (startComplete())
            setStartMarker();
    }
    if (toComplete(em)) {
        completeEndMinutes(LM, LS);
        if (endComplete())
            setEndMarker();
    }
    if (toComplete(es)) {
        completeEndSeconds(LM, LS);
        if (endComplete())
            setEndMarker();
    }

    // The two times are compared with each other only when both are whole; a half-typed one would
    // look like a much smaller time.
    if (startComplete() && endComplete()) {
        resolveEqualOrCrossed(LM, LS);
        setStartMarker();
        setEndMarker();
    }

    {
        // Holds the end inside the clip also while a pair is incomplete or the step above left it
        // alone. For a clip of 05:30, 07:45 becomes 05:30 and 07:10 becomes 05:10.
        const int EM = fieldValue(em), ES = fieldValue(es);
        bool clamped = false;
        if (EM > LM) {
            writeTwoDigits(em, LM);
            if (fieldValue(es) >= LS)
                writeTwoDigits(es, LS);
            clamped = true;
        } else if (EM == LM && ES > LS) {
            writeTwoDigits(es, LS);
            clamped = true;
        }
        if (clamped)
            setEndMarker();
    }
    {
        // A start beyond the clip goes back to zero rather than to the clip's end, where no range
        // would be left. For a clip of 05:30, 06:40 becomes 00:00, 06:10 becomes 00:10 and 05:30
        // becomes 05:00.
        const int SM = fieldValue(sm), SS = fieldValue(ss);
        bool clamped = false;
        if (SM > LM) {
            sm->setText(QStringLiteral("00"));
            if (SS >= LS)
                ss->setText(QStringLiteral("00"));
            clamped = true;
        } else if (SM == LM && startComplete() && endComplete() && SS >= LS) {
            ss->setText(QStringLiteral("00"));
            clamped = true;
        }
        if (clamped)
            setStartMarker();
    }
}

// ---------------------------------------------------------------- field handlers

void FormControl::onFieldChanged(void (FormControl::*handler)(QString), const QString &text)
{
    // A setText inside a guarded procedure reports the change at once, within that call, and lands
    // here. Without this test each adjustment would be handled as typing and start further
    // adjustments.
    if (fieldHandlingSuspended)
        return;
    const int handleBefore = ui->editSlider->handlePixel();
    (this->*handler)(text);
    // A marker the typed time moved took the handle with it: the players follow.
    if (!fillingFields && ui->editSlider->handlePixel() != handleBefore)
        emit editTimeTyped(ui->editSlider->getCurrentTime());
}

void FormControl::focusStep(QLineEdit *partner)
{
    // In a clip under 61 seconds the focus stays put, and the two flags below keep their values.
    if (shortClip)
        return;
    // A corrected entry keeps the focus, so the user sees the changed number in the field just
    // typed. The flag counts for one entry only.
    if (entryCorrected) {
        entryCorrected = false;
        return;
    }
    if (focusJumped) {
        focusJumped = false;
        return;
    }
    // Two typed digits lead to the partner field, selected so that the next digits replace its
    // text. The flag then stops the jump back: minutes typed, focus to seconds; seconds typed,
    // flag cleared and focus kept; the next entry may jump again.
    partner->setFocus(Qt::OtherFocusReason);
    partner->selectAll();
    focusJumped = true;
}

void FormControl::minStartTextChange(QString text)
{
    timeTextAdj(false);
    QLineEdit *sm = ui->min_start_lineEdit;
    const int R = ui->editSlider->range();
    FieldGuard guard(this);
    // The argument is still the text as typed, even if timeTextAdj has rewritten the field. One
    // digit therefore ends here.
    if (text.size() != 2)
        return;
    shortClip = R < 6100;
    auto S = [&] { return fieldValue(sm) * 60 + fieldValue(ui->sec_start_lineEdit); };
    auto E = [&] { return fieldValue(ui->min_end_lineEdit) * 60 + fieldValue(ui->sec_end_lineEdit); };

    // Raised by a seconds handler that set the minutes to 00. It is used up here, and this one
    // entry skips the order check.
    if (minuteReset) {
        minuteReset = false;
    } else if (S() > E()) {
        entryCorrected = true;
        // Finds the highest minute that keeps the typed seconds at or before the end. With the end
        // at 03:10 and seconds 20, (190 - 20) / 60 gives 2, so the start becomes 02:20.
        writeTwoDigits(sm, (E() - fieldValue(ui->sec_start_lineEdit)) / 60);
    }
    bool skipMarker = false;
    if (S() == E()) {
        // An end at 00:00 or 00:01 leaves no earlier minute to go to, so the marker is not moved
        // here.
        if (E() < 2)
            skipMarker = true;
        else
            writeTwoDigits(sm, fieldValue(ui->min_end_lineEdit) - 1);
    }
    if (!skipMarker && startComplete())
        setStartMarker();
    focusStep(ui->sec_start_lineEdit);
}

void FormControl::secStartTextChange(QString text)
{
    timeTextAdj(false);
    QLineEdit *sm = ui->min_start_lineEdit;
    QLineEdit *ss = ui->sec_start_lineEdit;
    const int R = ui->editSlider->range();
    FieldGuard guard(this);
    if (text.size() != 2)
        return;
    shortClip = R < 6100;
    auto S = [&] { return fieldValue(sm) * 60 + fieldValue(ss); };
    auto E = [&] { return fieldValue(ui->min_end_lineEdit) * 60 + fieldValue(ui->sec_end_lineEdit); };

    bool ok = false;
    const int typed = text.toInt(&ok, 10);
    // With minute 01, any seconds above 0 make at least 61 seconds, or 6100 units, which is past
    // the end of such a clip. The seconds must then belong to minute 00.
    if (shortClip && fieldValue(sm) == 1 && ok && typed != 0) {
        minuteReset = true;
        sm->setText(QStringLiteral("00"));
    }
    if (E() < S()) {
        entryCorrected = true;
        // Brings the start level with the end first: with the end at 02:10, a start of 02:40 gives
        // 130 - 120 = 10. The equality step below then makes it 02:09.
        writeTwoDigits(ss, qMin(E() - fieldValue(sm) * 60, 59));
    }
    bool skipMarker = false;
    if (S() == E()) {
        const int ES = fieldValue(ui->sec_end_lineEdit);
        if (ES == 0)
            skipMarker = true;
        else
            writeTwoDigits(ss, ES - 1);
    }
    if (!skipMarker && startComplete())
        setStartMarker();
    focusStep(sm);
}

void FormControl::minEndTextChange(QString text)
{
    timeTextAdj(false);
    QLineEdit *em = ui->min_end_lineEdit;
    QLineEdit *es = ui->sec_end_lineEdit;
    const int R = ui->editSlider->range();
    FieldGuard guard(this);
    if (text.size() != 2)
        return;
    shortClip = R < 6100;
    const int lengthSeconds = R / 100;
    auto S = [&] { return fieldValue(ui->min_start_lineEdit) * 60 + fieldValue(ui->sec_start_lineEdit); };
    auto E = [&] { return fieldValue(em) * 60 + fieldValue(es); };

    if (minuteReset) {
        minuteReset = false;
    } else if (E() < S()) {
        entryCorrected = true;
        const int SM = fieldValue(ui->min_start_lineEdit);
        // Keeps the end's seconds and picks the first minute that puts it at or after the start.
        // With the start at 02:30, an end of 01:40 becomes 02:40 and an end of 01:10 becomes
        // 03:10.
        writeTwoDigits(em, fieldValue(es) < fieldValue(ui->sec_start_lineEdit) ? SM + 1 : SM);
    } else if (E() > lengthSeconds) {
        entryCorrected = true;
        // The highest minute that fits with these seconds: for 330 seconds of clip and seconds 45,
        // 285 / 60 gives 4, so the end becomes 04:45.
        writeTwoDigits(em, (lengthSeconds - fieldValue(es)) / 60);
    }
    bool skipMarker = false;
    if (E() == S()) {
        int LM = 0, LS = 0;
        readLength(LM, LS);
        // In the last minute there is no later one to move to, so equal times stay and the marker
        // keeps its place.
        if (fieldValue(em) >= LM)
            skipMarker = true;
        else
            writeTwoDigits(em, fieldValue(em) + 1);
    }
    if (!skipMarker && endComplete())
        setEndMarker();
    focusStep(es);
}

void FormControl::secEndTextChange(QString text)
{
    timeTextAdj(false);
    QLineEdit *em = ui->min_end_lineEdit;
    QLineEdit *es = ui->sec_end_lineEdit;
    const int R = ui->editSlider->range();
    FieldGuard guard(this);
    if (text.size() != 2)
        return;
    shortClip = R < 6100;
    const int lengthSeconds = R / 100;
    auto SM = [&] { return fieldValue(ui->min_start_lineEdit); };
    auto SS = [&] { return fieldValue(ui->sec_start_lineEdit); };
    auto S = [&] { return SM() * 60 + SS(); };
    auto E = [&] { return fieldValue(em) * 60 + fieldValue(es); };
    // Without a carry only the seconds are written, so the minutes field must already hold the
    // given minute. From 02:59 both fields change, to 03:00.
    auto oneSecondAfter = [&](int minutes, int seconds) {
        if (seconds >= 59) {
            writeTwoDigits(em, minutes + 1);
            es->setText(QStringLiteral("00"));
        } else {
            writeTwoDigits(es, seconds + 1);
        }
    };

    bool ok = false;
    const int typed = text.toInt(&ok, 10);
    // As for the start's seconds, but the minute is dropped only if the end's seconds lie after
    // the start's.
    if (shortClip && fieldValue(em) == 1 && ok && typed != 0 && SS() < fieldValue(es)) {
        minuteReset = true;
        em->setText(QStringLiteral("00"));
    }
    if (E() < S()) {
        if (SM() == fieldValue(em)) {
            entryCorrected = true;
            oneSecondAfter(SM(), SS());
        }
    } else if (E() > lengthSeconds) {
        entryCorrected = true;
        writeTwoDigits(es, qMin(lengthSeconds - fieldValue(em) * 60, 59));
    }
    if (E() == S())
        oneSecondAfter(fieldValue(em), fieldValue(es));
    if (endComplete())
        setEndMarker();
    focusStep(em);
}

void FormControl::setEditTimeRangeText(QString startMin, QString startSec, QString endMin, QString endSec)
{
    // One guard spans the four writes. Between them the fields mix old and new times, and a
    // handler run then would adjust one against the other. The slider is not touched.
    FieldGuard guard(this);
    // A single digit would count as unfinished typing.
    auto padded = [](const QString &text) { return text.size() == 1 ? QLatin1Char('0') + text : text; };
    ui->min_end_lineEdit->setText(padded(endMin));
    ui->sec_end_lineEdit->setText(padded(endSec));
    ui->min_start_lineEdit->setText(padded(startMin));
    ui->sec_start_lineEdit->setText(padded(startSec));
}

// ---------------------------------------------------------------- confirmation

void FormControl::checkEditCondition()
{
    // The button ends the entry, so even the focused field is completed.
    timeTextAdj(true);
    const QString timeStart =
        ui->min_start_lineEdit->text() + QLatin1Char(':') + ui->sec_start_lineEdit->text();
    const QString timeEnd = ui->min_end_lineEdit->text() + QLatin1Char(':') + ui->sec_end_lineEdit->text();
    emit checkGroupTime(timeStart, timeEnd);

    // Read again after the signal: a receiver that answers at once through checkGroupTimeResult
    // may already have moved the start.
    const int SM = fieldValue(ui->min_start_lineEdit), SS = fieldValue(ui->sec_start_lineEdit);
    const int EM = fieldValue(ui->min_end_lineEdit), ES = fieldValue(ui->sec_end_lineEdit);
    // Equal times can survive the adjustment, for instance in the clip's last minute, and a range
    // of zero length is refused like a reversed one.
    if (EM * 60 + ES <= SM * 60 + SS)
        emit edit_warning();
    else
        emit edit_ok();
}

void FormControl::checkGroupTimeResult(bool isSameValue)
{
    if (!isSameValue)
        return;
    const QString minutes = ui->min_start_lineEdit->text();
    const QString seconds = ui->sec_start_lineEdit->text();
    bool minutesOk = false, secondsOk = false;
    minutes.toInt(&minutesOk, 10);
    seconds.toInt(&secondsOk, 10);
    if (!minutesOk || !secondsOk || minutes.size() != 2 || seconds.size() != 2)
        return;
    const QTime start = QTime::fromString(minutes + QLatin1Char(':') + seconds, QStringLiteral("mm:ss"));
    // The mm part takes 00 to 59 only, so a start from minute 60 on is left unchanged.
    if (!start.isValid())
        return;
    // One second earlier, with the borrow from the minutes: 02:00 becomes 01:59. It is worked out
    // before the first write, whose handler may change the seconds field.
    const QTime moved = start.addSecs(-1);
    // Written with the handlers in place: each changed field is handled as if typed.
    ui->min_start_lineEdit->setText(moved.toString(QStringLiteral("mm")));
    ui->sec_start_lineEdit->setText(moved.toString(QStringLiteral("ss")));
}

void FormControl::setEditModeDataInit_left()
{
    // The fields take the slider's new layout; the players stay where they are.
    const QScopedValueRollback<bool> filling(fillingFields, true);
    // 360000 units make an hour, 6000 a minute and 100 a second; fractions of a second are
    // dropped, so 9050 reads as 01:30.
    auto asTime = [](int value) {
        const int hours = value / 360000;
        const int minutes = (value / 6000) % 60;
        const int seconds = (value / 100) % 60;
        return QTime(hours % 24, minutes, seconds);
    };
    const QTime start = asTime(ui->editSlider->getEditStartTime());
    const QTime end = asTime(ui->editSlider->getEditEndTime());
    const QString mmss = QStringLiteral("mm:ss");
    ui->label_cuttime_left->setText(QStringLiteral("%1 ~ %2").arg(start.toString(mmss), end.toString(mmss)));

    // No FieldGuard here: the handlers run on these writes and may still adjust fields and
    // markers. fillingFields only keeps editTimeTyped from being sent.
    ui->min_start_lineEdit->setText(start.toString(QStringLiteral("mm")));
    ui->sec_start_lineEdit->setText(start.toString(QStringLiteral("ss")));
    ui->min_end_lineEdit->setText(end.toString(QStringLiteral("mm")));
    ui->sec_end_lineEdit->setText(end.toString(QStringLiteral("ss")));
}

void FormControl::editStop()
{
    // The end of the range stops playback. A paused player shown at or just past the
    // end marker (the frame a dragged or typed end brings) stays where it was sent.
    if (playStatus != PlayingState)
        return;
    backToRangeStart();
}

// Does not look at playStatus as editStop does; edit mode alone decides.
void FormControl::recordingEndedInRange()
{
    // The recording's own end came first (the end marker at its end): the same stop.
    if (opMode == EditMode)
        backToRangeStart();
}

void FormControl::backToRangeStart()
{
    SliderStyle *slider = ui->editSlider;
    // The mouse holds the slider (a marker or the handle on its way): where it lets go
    // is where the players go, and the marker it took keeps following it.
    if (slider->isHeld()) {
        emit pause();
        return;
    }
    // The range's first picture: the engine shows the first picture at or after the
    // moment sought, and the slider holds a position at the marker's own value on it.
    const int s = slider->getEditStartTime();
    if (opMode == EditMode) {
        // Cleared before the signals go out, so whatever they set off finds the slider with both
        // flags down.
        slider->startFollows = false;
        slider->fromPlayback = false;
    }
    // The pause comes before the seek, so that playback does not run on from the range's start.
    emit pause();
    emit setPosition(s);
    emit initPositionParameter(slider->getEditStartTime());
}

// Gives the texts as they stand in the fields, for example "01:05 ~ 02:30", without completing a
// half-typed one.
QString FormControl::getEditTimeRangeLeftText()
{
    return QStringLiteral("%1:%2 ~ %3:%4")
        .arg(ui->min_start_lineEdit->text(), ui->sec_start_lineEdit->text(), ui->min_end_lineEdit->text(),
             ui->sec_end_lineEdit->text());
}
