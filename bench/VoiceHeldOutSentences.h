/*
 * Supplies a fixed list of English sentences that match no command, so the rates benchmark counts
 * a trial as a success when the recogniser runs nothing. The benchmark copies the list, speaks
 * each sentence in its voice and speed pairs, and reports any that were taken for a command.
 */
#pragma once
// Unrelated speech that no setting of the recogniser was ever tuned on:
// the rejection rate measured here says how chance speech fares. The
// tuning set is UnrelatedSentences() of the tests; keep the two apart.

#include <string>
#include <vector>

// The reference stays valid until the program exits. The list is const, so a caller that wants
// fewer sentences shortens its own copy, as the benchmark's brief run does by keeping the first
// two.
inline const std::vector<std::string>& HeldOutSentences() {
    // Order matters: through the microphone, sentence i is spoken by pair i % 9, so index 10 gets
    // pair 1 (en-us at 160). Offline, the noise seed follows the trial's position. Inserting a
    // sentence midway therefore changes the conditions of those after it; appending leaves them as
    // they were.
    static const std::vector<std::string> sentences = {
        "The kettle has just boiled",
        "Did anybody see my glasses",
        "We are out of milk again",
        "Remember to feed the goldfish",
        "The train to Glasgow leaves at noon",
        "I prefer strawberries to cherries",
        "Nobody answered the telephone",
        "Her brother works at the hospital",
        "Put the boxes in the garage",
        "The concert was sold out",
        "Let me know when you arrive",
        "That was a wonderful film",
        "The printer on the second floor is jammed",
        "Could you turn the music down",
        "The dog barked all night long",
        "I am going for a run",
        "Wednesday suits me better",
        "The shop closes early on Sundays",
        "Grandmother baked an apple pie",
        "Which platform is it",
        "Eleven thousand four hundred",
        "The garden needs weeding",
        "Our neighbours have a new car",
        "Meet me by the fountain",
        "The lecture was rather boring",
        "Bananas are cheaper this week",
        "I left my wallet in the taxi",
        "The sky is getting darker",
        "Please sign at the bottom of the page",
        "How was your holiday",
        "He fixed the bicycle himself",
        "Turn the oven off in ten minutes",
        "The lift is out of order",
        "Two coffees and a croissant please",
        "The bridge was built in eighteen ninety",
        "Keep the change",
        "Tomatoes grow well in the sun",
        "She speaks three languages",
        "The post office is around the corner",
        "My favourite colour is purple",
        "We should paint the kitchen",
        "Is this seat taken",
        "The football season starts in August",
        "Good afternoon everyone",
        "The battery in the clock is flat",
    };
    return sentences;
}
