#pragma once
// Whether two publisher texts name the same firm ("Contoso Ltd." and "Contoso Limited").
#include "foundation/text/Text.h"

bool IsSimilarPublisher(TextView a, TextView b);

// One publisher's keys, worked out once for testing it against many others.
// A value; safe to read across threads.
struct TPublisherKeys {
  Text FPublisher;
  Text FLetters;
  Text FFirstWord;
};
TPublisherKeys PublisherKeysOf(TextView publisher);
bool IsSimilarPublisher(const TPublisherKeys& a, TextView b);
bool IsSimilarPublisher(const TPublisherKeys& a, const TPublisherKeys& b);

// The keys of that rule. Two publishers are similar when their letter keys are
// equal and not empty, or when one's common first word begins the other.
// The first ten letters, lower case, of a publisher with more than six; else empty.
Text SimilarPublisherLetters(TextView publisher);
// The first word when it is a common publisher's and longer than four; else empty.
Text CommonPublisherFirstWord(TextView publisher);
