/*
 * Passes a button's reward index to the live grant object.
 */
#include "ads/set_rewarded_indexing.h"

#include "ads/ad_rewarded_video.h"

namespace ads {

void SetRewardedIndexing::SetIndex(int Tellme) {
    if (AdRewardedVideo* grant = AdRewardedVideo::Instance.get()) grant->Index = Tellme;
}

} // namespace ads
