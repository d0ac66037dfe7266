#pragma once
// The voice prompt box's rules that need no window: where the box, its
// text and its microphone go, which picture a state shows, and which part
// of the box is the microphone.

#include <QPoint>
#include <QRect>
#include <QString>

inline constexpr int MIKE_PICTURE_WIDTH = 96;
inline constexpr int MIKE_PICTURE_HEIGHT = 66;

// Microphone states.
inline constexpr int MIKE_STATE_NORMAL = 0;
inline constexpr int MIKE_STATE_HOVER = 1;
inline constexpr int MIKE_STATE_LISTENING = 2;
inline constexpr int MIKE_STATE_NO_MICROPHONE = 5;

// The state the picture shows for the state asked: "normal" while the
// recogniser listens is still listening; a lost capture shows no microphone.
int ShownMikeState(int asked, bool listening, bool captureLost);

// The picture file of a state, relative to the base folder.
QString MikePictureFile(int state, bool speechOff);

// Client x coordinates above this are on the microphone.
int MikeAreaThreshold(bool textShown, float scale);
// The hand cursor shows from this x on.
int HandCursorFrom(float scale);

struct SpeechBoxLayout {
    QRect box;      // relative to the parent window
    bool moveText;  // the text box is placed (only while it is shown)
    QRect text;     // relative to the box
    QPoint picture; // relative to the box; always 96 x 66
};

// parentWidth: width of the parent's window rectangle; brandIsVireo: the
// company text equals "Vireo".
SpeechBoxLayout SpeechBoxPlacement(int parentWidth, bool textShown, int uiStyle, float scale,
                                   bool brandIsVireo);
