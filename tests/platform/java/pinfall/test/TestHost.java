package pinfall.test;

import java.util.ArrayList;
import java.util.List;

/** Stands in for the phone's activity: records every call the game makes and answers as it is told. */
public class TestHost {
    public final List<String> calls = new ArrayList<>();
    public boolean rewardReady;
    public boolean bannerUp;
    /** When set, the banner call fails the way a broken advertisement network would. */
    public boolean bannerThrows;

    public void ShowRewardAd(String tag) {
        calls.add("ShowRewardAd(" + tag + ")");
    }

    public boolean CanShowRewardAd() {
        calls.add("CanShowRewardAd()");
        return rewardReady;
    }

    public void ShowInteractionAd() {
        calls.add("ShowInteractionAd()");
    }

    public boolean BannerAdIsShow() {
        calls.add("BannerAdIsShow()");
        return bannerUp;
    }

    public void ShowBannerAd() {
        calls.add("ShowBannerAd()");
        if (bannerThrows) throw new IllegalStateException("no banner network");
    }

    public void onBackPressed() {
        calls.add("onBackPressed()");
    }

    /** The host's way back into the game: a message by name to a scene object, from any thread. */
    public static native void SendGameMessage(String objectName, String method, String argument);

    /** A reward as an advertisement network reports it: on a thread of its own, after the video. */
    public void earnReward(String tag) throws InterruptedException {
        Thread network = new Thread(() -> SendGameMessage("Platform", "OnRewardAdSuccessCallBack", tag));
        network.start();
        network.join();
    }

    public String takeCalls() {
        String text = String.join(" ", calls);
        calls.clear();
        return text;
    }
}
