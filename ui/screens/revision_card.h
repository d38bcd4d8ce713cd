#pragma once
// The card the result screen shows after a revision round: topic by topic,
// whether the child is ready for the test.
class QWidget;
class Round;

namespace RevisionCard {

// A topic is ready when at least this share of its questions went right.
constexpr double READY = 0.8;

// The card "RevisionResult" for the round's picked topics; none when the
// round is not a revision round.
QWidget* _revision_card(const Round& round);

} // namespace RevisionCard
