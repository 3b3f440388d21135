/*
 * Holds a non-owning pointer to the installed mediator; getInstance checks it at each call and,
 * while it is null, falls back to AdNetwork.
 */
#include "ads/ad_mediator.h"

#include "ads/AdNetwork.h"

namespace ads {

namespace {

AdMediator* installed = nullptr;

}  // namespace

AdMediator& AdMediator::getInstance() {
    return installed != nullptr ? *installed : AdNetwork::getInstance();
}

AdMediator* setAdMediator(AdMediator* mediator) {
    AdMediator* const previous = installed;
    installed = mediator;
    return previous;
}

}  // namespace ads
